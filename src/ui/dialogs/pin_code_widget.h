#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The parental PIN prompt: the typed PIN, the wrong-entry line, and the action to run
// once the PIN is right. Enter or "OK" checks; a wrong PIN empties the field and the
// prompt stays; Escape, "Cancel" or a click outside close it without the action.
// UI thread only.
class PinCodeWidget : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through the dialog host")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool wrong READ wrong NOTIFY wrongChanged)
public:
    // pin: the code to match.
    PinCodeWidget(QString pin, std::function<void()> onUnlocked, QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool wrong() const { return m_wrong; }

    // The prompt's keys (Enter checks, Escape cancels); digits go to the field.
    Q_INVOKABLE bool handleKey(int key);
    Q_INVOKABLE void checkPin();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void textChanged();
    void wrongChanged();
    void closed();

private:
    void close();

    QString m_pin;
    std::function<void()> m_onUnlocked;
    QString m_text;
    bool m_wrong = false;
    bool m_closed = false;
};
