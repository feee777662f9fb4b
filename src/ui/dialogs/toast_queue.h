#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Toasts one after another, each on screen for kShowMs. A toast may offer one action (a
// button on it): it stays longer, kActionShowMs, and meanwhile Enter anywhere in the window
// it filters runs the action. UI thread only.
class ToastQueue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The dialog host owns the toasts")
    Q_PROPERTY(QString current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY currentChanged)
public:
    static constexpr int kShowMs = 1000;
    // Long enough to read the message and reach for the key.
    static constexpr int kActionShowMs = 8000;

    explicit ToastQueue(QObject *parent = nullptr);

    QString current() const { return m_current.text; }
    // The current toast's action ("" when it has none).
    QString actionTitle() const { return m_current.actionTitle; }
    // The text shown most recently, also after it went.
    QString lastShown() const { return m_lastShown; }
    int pending() const { return int(m_waiting.size()); }
    void show(const QString &text);
    void show(const QString &text, const QString &actionTitle, std::function<void()> action);

    // Runs the current toast's action, which then goes; nothing without one.
    Q_INVOKABLE void act();

    // On the window: Enter while a toast with an action shows is the toast's.
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void currentChanged();

private:
    struct Toast {
        QString text;
        QString actionTitle;
        std::function<void()> action;
    };

    void enqueue(Toast toast);
    void next();

    Toast m_current;
    QString m_lastShown;
    QList<Toast> m_waiting;
    QTimer m_timer;
};
