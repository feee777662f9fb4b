#pragma once

// The two counters every player overlay of the app shares: how many retries and how
// many buffering ticks in a row the stream took. The app holds one pair; an overlay
// clears it when it goes (its player left) and when it skips, the live TV screen when
// it changes channel. UI thread only.
struct WatchdogCounters {
    int retryCount = 0;
    int bufferingCount = 0;

    void reset() { retryCount = bufferingCount = 0; }
};
