#include "ui/dialogs/toast_queue.h"

ToastQueue::ToastQueue(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ToastQueue::next);
}

void ToastQueue::show(const QString &text)
{
    m_waiting.append(text);
    if (!m_timer.isActive())
        next();
}

void ToastQueue::next()
{
    m_current = m_waiting.isEmpty() ? QString() : m_waiting.takeFirst();
    if (!m_current.isEmpty())
        m_lastShown = m_current;
    Q_EMIT currentChanged();
    if (!m_current.isEmpty() || !m_waiting.isEmpty())
        m_timer.start(kShowMs);
}
