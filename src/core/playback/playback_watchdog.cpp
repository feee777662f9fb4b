/*
 * Judges one engine sample per tick and updates the caller's counters to match. Playing with a
 * known length clears both counters; buffering leaves the retry count alone, so retries add up
 * until the stream really plays.
 */
#include "playback/playback_watchdog.h"

namespace PlaybackWatchdog {

namespace {

// A stream that plays without a known length has not really started.
constexpr std::chrono::milliseconds kKnownDuration{100};

Verdict bufferingStep(WatchdogCounters &counters)
{
    if (counters.bufferingCount > kMaxBufferingTicks)
        return {PlayerStatus::error};
    ++counters.bufferingCount;
    return {PlayerStatus::buffering};
}

} // namespace

Verdict tick(const EngineSample &engine, PlayerStatus current, WatchdogCounters &counters)
{
    if (engine.playing) {
        if (engine.duration <= kKnownDuration)
            return bufferingStep(counters);
        counters.reset();
        return {PlayerStatus::playing};
    }
    if (engine.buffering)
        return bufferingStep(counters);
    // An error stays without asking for another retry until the engine plays or buffers again.
    if (current == PlayerStatus::error)
        return {PlayerStatus::error};
    if (counters.retryCount > kMaxRetries)
        return {PlayerStatus::error};
    // A stalled tick ends the run of buffering ticks.
    counters.bufferingCount = 0;
    ++counters.retryCount;
    return {current, true};
}

} // namespace PlaybackWatchdog
