#pragma once

#include "playback/player_status.h"

#include <chrono>

// A live channel that died is opened again in the background, after 5, 10, 20 and then
// every 30 s, until it plays; the no-signal picture stays meanwhile. Pure rules over
// the watchdog's status; the overlay runs the timer and asks its owner to reopen.
class ReconnectBackoff {
public:
    enum class Step { None, Schedule, Cancel };

    // What a watchdog tick asks of the timer: a live channel in error with no attempt
    // scheduled schedules the next one; a stream that plays cancels any and starts the
    // pauses over.
    Step onTick(bool live, PlayerStatus status, bool scheduled);
    // The pause before the next attempt.
    std::chrono::milliseconds nextPause() const;
    // An attempt was made: the next pause is the next longer one.
    void attempted() { ++m_attempts; }

    // The status a live channel shows: once in error it stays there while it is being
    // reopened (buffering again), until it really plays.
    static PlayerStatus shownStatus(bool live, PlayerStatus current, PlayerStatus judged);

private:
    int m_attempts = 0;
};
