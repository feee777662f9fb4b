/*
 * Decides when a dead live channel gets its next attempt and which status is shown meanwhile. The
 * attempt count picks the pause and goes back to zero only on a playing tick.
 */
#include "playback/reconnect_backoff.h"

#include <algorithm>
#include <array>

namespace {

// The pauses before the attempts; the last one repeats.
constexpr std::array kPauses{std::chrono::seconds(5), std::chrono::seconds(10), std::chrono::seconds(20),
                             std::chrono::seconds(30)};

} // namespace

ReconnectBackoff::Step ReconnectBackoff::onTick(bool live, PlayerStatus status, bool scheduled)
{
    if (live && status == PlayerStatus::error && !scheduled)
        return Step::Schedule;
    if (status != PlayerStatus::playing)
        return Step::None;
    m_attempts = 0;
    return Step::Cancel;
}

std::chrono::milliseconds ReconnectBackoff::nextPause() const
{
    // The index is held at the last entry: no attempts give 5 s, three or more give 30 s.
    return kPauses[size_t(std::min<int>(m_attempts, int(kPauses.size()) - 1))];
}

PlayerStatus ReconnectBackoff::shownStatus(bool live, PlayerStatus current, PlayerStatus judged)
{
    const bool reconnecting = live && current == PlayerStatus::error;
    return reconnecting && judged == PlayerStatus::buffering ? current : judged;
}
