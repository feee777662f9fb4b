#pragma once

#include "storage/pin_attempts.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The parental PIN prompt: the typed PIN, the line under the field, and the action to
// run once the PIN is right. Enter or "OK" checks; a wrong PIN empties the field and the
// prompt stays; after too many wrong ones in a row the prompt refuses to check for a
// while and counts the wait down on that line. Escape, "Cancel" or a click outside close
// it without the action. UI thread only.
class PinCodeWidget : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened through the dialog host")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool wrong READ wrong NOTIFY wrongChanged)
    Q_PROPERTY(QString message READ message NOTIFY wrongChanged)
public:
    static inline const QString kWrongPin = QStringLiteral("Please Introduce Correct PIN");

    // pin: the code to match. waitText: the refusal, with %1 for the time left.
    PinCodeWidget(PinAttempts attempts, QString pin, QString waitText, std::function<void()> onUnlocked,
                  QObject *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool wrong() const { return m_wrong; }
    // The line under the field: the wait while checks are refused, else the wrong-PIN
    // text after a wrong one, else nothing.
    QString message() const;
    int secondsLeft() const { return m_secondsLeft; }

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
    void updateWait();

    PinAttempts m_attempts;
    QString m_pin;
    QString m_waitText;
    std::function<void()> m_onUnlocked;
    QString m_text;
    bool m_wrong = false;
    bool m_closed = false;
    int m_secondsLeft = 0;
    QTimer m_countdown;
};
