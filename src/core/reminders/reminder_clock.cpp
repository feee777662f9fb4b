#include "reminders/reminder_clock.h"

#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// Sleeps at most this long before looking at the wall clock again: the timer runs on the
// monotonic clock, which stands still while the machine sleeps and ignores a clock set anew.
constexpr qint64 kLongestSleepMs = 5 * 60 * 1000;

class SystemReminderClock : public ReminderClock {
public:
    SystemReminderClock()
    {
        // A coarse timer may be off by 5 %: minutes on a wait of an hour.
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sleepOrWake(); });
    }

    qint64 now() const override { return QDateTime::currentMSecsSinceEpoch(); }

    void wakeAt(qint64 at, std::function<void()> wake) override
    {
        m_at = at;
        m_wake = std::move(wake);
        // Through the event loop even when due now: the caller may still be busy.
        sleep();
    }

    void cancel() override
    {
        m_timer.stop();
        m_wake = nullptr;
    }

private:
    void sleep() { m_timer.start(int(std::clamp<qint64>(m_at - now(), 0, kLongestSleepMs))); }

    void sleepOrWake()
    {
        if (!m_wake)
            return;
        if (m_at > now()) {
            sleep();
            return;
        }
        std::exchange(m_wake, nullptr)();
    }

    QTimer m_timer;
    qint64 m_at = 0;
    std::function<void()> m_wake;
};

} // namespace

std::unique_ptr<ReminderClock> ReminderClock::system()
{
    return std::make_unique<SystemReminderClock>();
}
