#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

// What time it is for the reminders, and one wake-up call at a time. The app's clock is the
// system's; tests use one they move by hand.
class ReminderClock {
public:
    virtual ~ReminderClock() = default;

    // Milliseconds since the epoch.
    virtual qint64 now() const = 0;
    // Calls wake once, at or soon after `at` (milliseconds since the epoch); replaces the
    // call asked before.
    virtual void wakeAt(qint64 at, std::function<void()> wake) = 0;
    // Forgets the call asked for.
    virtual void cancel() = 0;

    // The system clock with one timer.
    static std::unique_ptr<ReminderClock> system();
};
