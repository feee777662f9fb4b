#pragma once

#include "playback/player_status.h"
#include "playback/watchdog_counters.h"

#include <chrono>

// The once-a-second judgement of a stream: playing, buffering or dead, and when to ask
// the owner to open it again. Pure rules over what the engine reports.
namespace PlaybackWatchdog {

// What the engine reported at the tick.
struct EngineSample {
    bool playing = false;
    bool buffering = false;
    std::chrono::microseconds duration{0};
};

struct Verdict {
    PlayerStatus status;
    bool retry = false; // ask the owner to restart the stream
};

// Endless buffering errs once the count is above this (the 22nd tick in a row).
constexpr int kMaxBufferingTicks = 20;
// A stalled stream is retried while the count is at most this (three times).
constexpr int kMaxRetries = 2;

// One tick while not paused: the new status; counters are updated in place.
Verdict tick(const EngineSample &engine, PlayerStatus current, WatchdogCounters &counters);

} // namespace PlaybackWatchdog
