#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// Toasts one after another, each on screen for kShowMs. UI thread only.
class ToastQueue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dialog host owns the toasts")
    Q_PROPERTY(QString current READ current NOTIFY currentChanged)
public:
    static constexpr int kShowMs = 1000;

    explicit ToastQueue(QObject *parent = nullptr);

    QString current() const { return m_current; }
    // The text shown most recently, also after it went.
    QString lastShown() const { return m_lastShown; }
    int pending() const { return int(m_waiting.size()); }
    void show(const QString &text);

Q_SIGNALS:
    void currentChanged();

private:
    void next();

    QString m_current;
    QString m_lastShown;
    QStringList m_waiting;
    QTimer m_timer;
};
