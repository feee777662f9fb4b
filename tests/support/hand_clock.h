#pragma once

// A reminder clock moved by hand: it keeps the one wake-up asked of it and calls it when
// moved past its time, as the system's timer would.

#include "reminders/reminder_clock.h"

#include <algorithm>
#include <optional>
#include <utility>

class HandClock : public ReminderClock {
public:
    explicit HandClock(qint64 nowSeconds) : nowMs(nowSeconds * 1000) {}

    qint64 nowMs;
    std::optional<qint64> wakeAtMs; // the one wake-up asked for
    std::function<void()> wake;

    qint64 now() const override { return nowMs; }
    void wakeAt(qint64 at, std::function<void()> call) override
    {
        wakeAtMs = at;
        wake = std::move(call);
    }
    void cancel() override
    {
        wakeAtMs.reset();
        wake = nullptr;
    }
    void moveTo(qint64 seconds)
    {
        while (wakeAtMs && *wakeAtMs <= seconds * 1000) {
            nowMs = std::max(nowMs, *wakeAtMs);
            wakeAtMs.reset();
            std::exchange(wake, nullptr)();
        }
        nowMs = seconds * 1000;
    }
};
