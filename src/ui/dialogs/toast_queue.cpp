/*
 * Shows queued toasts one at a time, paced by a single-shot timer. A running timer means the
 * display is busy: enqueue() then only appends, otherwise it calls next() at once. Each timeout
 * calls next() again, until an empty queue clears the current toast and leaves the timer stopped.
 */
#include "ui/dialogs/toast_queue.h"

#include "ui/focus/physical_key.h"

#include <QKeyEvent>

ToastQueue::ToastQueue(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ToastQueue::next);
}

void ToastQueue::show(const QString &text)
{
    enqueue({text, QString(), nullptr});
}

void ToastQueue::show(const QString &text, const QString &actionTitle, std::function<void()> action)
{
    enqueue({text, action ? actionTitle : QString(), std::move(action)});
}

void ToastQueue::enqueue(Toast toast)
{
    m_waiting.append(std::move(toast));
    if (!m_timer.isActive())
        next();
}

void ToastQueue::act()
{
    if (!m_current.action)
        return;
    // Taken out first because next() overwrites m_current. It runs last, so a toast it shows joins
    // the queue normally.
    const std::function<void()> action = std::move(m_current.action);
    m_current.action = nullptr;
    next();
    action();
}

bool ToastQueue::eventFilter(QObject *watched, QEvent *event)
{
    // Held-key repeats map to Other, so they don't trigger the action.
    if (event->type() == QEvent::KeyPress && m_current.action
        && PhysicalKey::of(*static_cast<QKeyEvent *>(event), Qt::LeftToRight) == PhysicalKey::Enter) {
        act();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ToastQueue::next()
{
    // A toast acted on goes before its time is up: the next one gets a whole time of its own.
    m_timer.stop();
    m_current = m_waiting.isEmpty() ? Toast() : m_waiting.takeFirst();
    if (!m_current.text.isEmpty())
        m_lastShown = m_current.text;
    Q_EMIT currentChanged();
    // A toast with empty text still starts the timer when others wait, or the queue would stall.
    if (!m_current.text.isEmpty() || !m_waiting.isEmpty())
        m_timer.start(m_current.action ? kActionShowMs : kShowMs);
}
