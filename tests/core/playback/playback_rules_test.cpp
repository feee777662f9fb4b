// The player's pure rules: the watchdog's status table, the reconnect pauses of a dead
// live channel, the continue-watching decisions, the resume point and its text, and the
// neighbour of a skip.
#include "playback/playback_watchdog.h"
#include "playback/reconnect_backoff.h"
#include "playback/skip_target.h"
#include "playback/watch_progress.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using PlaybackWatchdog::EngineSample;

namespace {

// The fields are playing, buffering and duration. The unknown sample plays with a duration of
// zero, which the watchdog treats as buffering; the stalled one neither plays nor buffers.
constexpr EngineSample kPlayingKnown{true, false, 3600s};
constexpr EngineSample kPlayingUnknown{true, false, 0s};
constexpr EngineSample kBuffering{false, true, 3600s};
constexpr EngineSample kStalled{false, false, 3600s};

TEST(PlaybackWatchdog, StatusTable)
{
    const struct {
        const char *name;
        EngineSample engine;
        PlayerStatus from;
        // Written as retries, then buffering ticks. A tick changes them in place: a stall at {2,
        // 9} asks for a retry and leaves {3, 0}, so each retry starts the buffering count afresh.
        WatchdogCounters counters;
        PlayerStatus to;
        bool retry;
        WatchdogCounters after;
    } cases[] = {
        {"playing clears both", kPlayingKnown, PlayerStatus::error, {2, 7}, PlayerStatus::playing, false, {0, 0}},
        {"no duration buffers", kPlayingUnknown, PlayerStatus::none, {1, 0}, PlayerStatus::buffering, false, {1, 1}},
        {"100 ms is no duration",
         {true, false, 100ms},
         PlayerStatus::playing,
         {0, 3},
         PlayerStatus::buffering,
         false,
         {0, 4}},
        {"buffering counts", kBuffering, PlayerStatus::playing, {0, 20}, PlayerStatus::buffering, false, {0, 21}},
        {"above 20 errs", kBuffering, PlayerStatus::buffering, {0, 21}, PlayerStatus::error, false, {0, 21}},
        {"stall retries", kStalled, PlayerStatus::playing, {2, 9}, PlayerStatus::playing, true, {3, 0}},
        {"fourth stall errs", kStalled, PlayerStatus::buffering, {3, 0}, PlayerStatus::error, false, {3, 0}},
        {"no retry in error", kStalled, PlayerStatus::error, {0, 0}, PlayerStatus::error, false, {0, 0}},
    };
    // A copy, since tick() writes to the counters it is given and the table is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        const auto verdict = PlaybackWatchdog::tick(c.engine, c.from, c.counters);
        EXPECT_EQ(verdict.status, c.to);
        EXPECT_EQ(verdict.retry, c.retry);
        EXPECT_EQ(c.counters.retryCount, c.after.retryCount);
        EXPECT_EQ(c.counters.bufferingCount, c.after.bufferingCount);
    }
}

// Ticks 1 to 21 raise the buffering count from 0 to 21. The limit is tested on the count a tick
// finds, so tick 22 is the first to see a value above 20 and errs.
TEST(PlaybackWatchdog, EndlessBufferingErrsOnTheTwentySecondTick)
{
    WatchdogCounters counters;
    PlayerStatus status = PlayerStatus::none;
    int ticks = 0;
    // The bound of 100 ends the loop, and fails the test, should the error never come.
    while (status != PlayerStatus::error && ticks < 100) {
        status = PlaybackWatchdog::tick(kPlayingUnknown, status, counters).status;
        ++ticks;
    }
    EXPECT_EQ(ticks, 22);
}

// Counters and status carry over from tick to tick. The first three raise the retry count to 3
// while the status stays playing; the fourth finds it at 3 and errs without asking for another
// retry.
TEST(PlaybackWatchdog, AStallRetriesThreeTimesAndErrsOnTheFourth)
{
    WatchdogCounters counters;
    PlayerStatus status = PlayerStatus::playing;
    int retries = 0;
    for (int tick = 1; tick <= 4; ++tick) {
        const auto verdict = PlaybackWatchdog::tick(kStalled, status, counters);
        retries += verdict.retry;
        status = verdict.status;
        EXPECT_EQ(status == PlayerStatus::error, tick == 4) << tick;
    }
    EXPECT_EQ(retries, 3);
}

TEST(ReconnectBackoff, PausesGrowToThirtySecondsAndPlayingStartsThemOver)
{
    ReconnectBackoff backoff;
    QList<qint64> pauses;
    // The pause doubles from 5 s with each attempt reported and is capped at 30 s, so the fourth
    // is 30 and not 40.
    for (int attempt = 0; attempt < 6; ++attempt) {
        pauses << backoff.nextPause().count();
        backoff.attempted();
    }
    EXPECT_EQ(pauses, (QList<qint64>{5000, 10000, 20000, 30000, 30000, 30000}));
    // A tick that finds the channel playing does two things: it asks to cancel the planned
    // reconnect and it puts the pause back to its first value.
    EXPECT_EQ(backoff.onTick(true, PlayerStatus::playing, true), ReconnectBackoff::Step::Cancel);
    EXPECT_EQ(backoff.nextPause(), 5s);
}

// Only a live channel in error with nothing planned yet asks for a reconnect; with one already
// planned the answer is None, so repeated ticks don't plan it again. Playing gives Cancel even
// when nothing is planned or the media isn't live.
TEST(ReconnectBackoff, WhatATickAsks)
{
    using Step = ReconnectBackoff::Step;
    const struct {
        bool live;
        PlayerStatus status;
        bool scheduled;
        Step step;
    } cases[] = {
        {true, PlayerStatus::error, false, Step::Schedule},  {true, PlayerStatus::error, true, Step::None},
        {false, PlayerStatus::error, false, Step::None},     {true, PlayerStatus::buffering, false, Step::None},
        {true, PlayerStatus::none, false, Step::None},       {true, PlayerStatus::playing, true, Step::Cancel},
        {false, PlayerStatus::playing, false, Step::Cancel},
    };
    for (auto c : cases) {
        // New for each case, so no attempts carry over from the one before.
        ReconnectBackoff backoff;
        EXPECT_EQ(backoff.onTick(c.live, c.status, c.scheduled), c.step)
            << c.live << ' ' << playerStatusName(c.status).toStdString() << ' ' << c.scheduled;
    }
}

// The error is held only when the media is live, error is what shows now and the new judgement is
// buffering. Change one of these, as the other three cases do, and the judged status is shown as
// it is.
TEST(ReconnectBackoff, ALiveChannelBeingReopenedKeepsShowingNoSignalUntilItPlays)
{
    const struct {
        bool live;
        PlayerStatus current, judged, shown;
    } cases[] = {
        {true, PlayerStatus::error, PlayerStatus::buffering, PlayerStatus::error},
        {true, PlayerStatus::error, PlayerStatus::playing, PlayerStatus::playing},
        {false, PlayerStatus::error, PlayerStatus::buffering, PlayerStatus::buffering},
        {true, PlayerStatus::playing, PlayerStatus::buffering, PlayerStatus::buffering},
    };
    for (auto c : cases)
        EXPECT_EQ(ReconnectBackoff::shownStatus(c.live, c.current, c.judged), c.shown)
            << c.live << ' ' << playerStatusName(c.current).toStdString() << " judged "
            << playerStatusName(c.judged).toStdString();
}

// At 10 s or less the answer is Keep, and a movie with 30 s or less left gets Remove: 3570 of 3600
// leaves exactly 30 and is removed, 3569 leaves 31 and is saved. An episode that close to its end
// gets Keep instead.
TEST(WatchProgress, LeavingDecides)
{
    using D = WatchProgress::LeaveDecision;
    const struct {
        qint64 p, d;
        bool movie;
        D::Kind kind;
    } cases[] = {
        {8, 3600, true, D::Keep},    {10, 3600, true, D::Keep},     {600, 3600, true, D::Save},
        {600, 3600, false, D::Save}, {3580, 3600, true, D::Remove}, {3580, 3600, false, D::Keep},
        {3569, 3600, true, D::Save}, {3570, 3600, true, D::Remove},
    };
    for (auto c : cases) {
        const auto decision = WatchProgress::onLeave(c.p, c.d, c.movie);
        EXPECT_EQ(decision.kind, c.kind) << c.p << " of " << c.d << (c.movie ? " movie" : " episode");
    }
    EXPECT_DOUBLE_EQ(WatchProgress::onLeave(600, 3600, true).fraction, 600.0 / 3600.0);
}

// Both limits matter: 3580 of 3600 leaves 20 s and drops, 3596 leaves 4 and doesn't. Exactly 30 s
// left doesn't drop here, although leaving a movie at that same point removes it.
TEST(WatchProgress, DropsNearTheEndOnlyBetweenFiveAndThirtySecondsLeft)
{
    EXPECT_TRUE(WatchProgress::dropsNearEnd(3580, 3600));
    EXPECT_FALSE(WatchProgress::dropsNearEnd(3596, 3600)) << "the end event removes it";
    EXPECT_FALSE(WatchProgress::dropsNearEnd(3570, 3600));
    EXPECT_FALSE(WatchProgress::dropsNearEnd(0, 20)) << "not started";
    EXPECT_FALSE(WatchProgress::dropsNearEnd(5, 0)) << "no duration";
}

TEST(WatchProgress, ResumeQuestion)
{
    // A fraction of zero never asks, and half of 1 doesn't either; half of 2 is the smallest case
    // here that does.
    EXPECT_FALSE(WatchProgress::asksToResume(0, 100));
    EXPECT_FALSE(WatchProgress::asksToResume(0.5, 1));
    EXPECT_TRUE(WatchProgress::asksToResume(0.5, 2));
    EXPECT_EQ(WatchProgress::resumePoint(7200, 0.5), 3600);
    // The fraction onLeave() gives for 600 of 3600 has no exact binary form, yet it must lead back
    // to second 600 and not to 599.
    EXPECT_EQ(WatchProgress::resumePoint(3600, 600.0 / 3600.0), 600);
    // Hours appear only from 3600 s on: 754 is 12 × 60 + 34 and stays "12:34", while 3725 is one
    // hour, two minutes and five seconds.
    const struct {
        qint64 seconds;
        const char *text;
    } texts[] = {{754, "12:34"}, {3725, "01:02:05"}, {0, "00:00"}, {3600, "01:00:00"}};
    for (auto t : texts)
        EXPECT_EQ(WatchProgress::resumeText(t.seconds), QString::fromLatin1(t.text));
}

// The result is an index into the list, or nothing when the step would leave it at either end or
// the current id isn't in it.
TEST(SkipTarget, StaysInsideTheList)
{
    const QStringList ids{"a", "b", "c"};
    EXPECT_EQ(skipTarget(ids, "b", true), 2);
    EXPECT_EQ(skipTarget(ids, "b", false), 0);
    EXPECT_EQ(skipTarget(ids, "c", true), std::nullopt);
    EXPECT_EQ(skipTarget(ids, "a", false), std::nullopt);
    EXPECT_EQ(skipTarget(ids, "x", true), std::nullopt);
    // A chosen index takes the place of the direction, so it works from the last entry too, where
    // a step forward finds nothing. It must still lie inside the list: 3 is one past the end of
    // three ids.
    EXPECT_EQ(skipTarget(ids, "c", true, 2), 2) << "choosing the current one reopens it";
    EXPECT_EQ(skipTarget(ids, "c", true, 0), 0) << "a choice from the last one still plays";
    EXPECT_EQ(skipTarget(ids, "a", true, 3), std::nullopt);
}

} // namespace
