// What a journey learns of a player: the URL opened last and the time to its first picture.
#include "playback/playback_watch.h"
#include "support/fake_player_engine.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The watch learns of pictures from the engine's signal and measures from the latest open, so each
// open clears the time of the one before.
TEST(PlaybackWatch, TimesTheFirstPictureOfEachOpen)
{
    FakePlayerEngine engine;
    engine.holdFirstFrame = true; // the test shows the pictures itself
    PlaybackWatch watch(engine);
    Q_EMIT engine.firstFrame();
    EXPECT_FALSE(watch.firstFrameShown()) << "a picture before any open belongs to nothing";

    engine.open({"http://127.0.0.1/a.ts", {}});
    EXPECT_FALSE(watch.firstFrameShown());
    QTest::qWait(30);
    Q_EMIT engine.firstFrame();
    ASSERT_TRUE(watch.msToFirstFrame());
    // Asks for 5 ms less than the wait above, which leaves room for timers that aren't exact to
    // the millisecond.
    EXPECT_GE(*watch.msToFirstFrame(), 25);
    // Kept as the reference: a watch that measured again at the second signal could report a later
    // time.
    const qint64 first = *watch.msToFirstFrame();
    Q_EMIT engine.firstFrame();
    EXPECT_EQ(watch.msToFirstFrame(), first) << "later pictures of the same media change nothing";

    engine.open({"http://127.0.0.1/b.ts", {}});
    EXPECT_FALSE(watch.firstFrameShown()) << "a new media waits for its own picture";
    EXPECT_EQ(watch.url(), "http://127.0.0.1/b.ts");
}

TEST(PlaybackWatch, ReportsWhatTheEngineSays)
{
    FakePlayerEngine engine;
    engine.holdFirstFrame = true; // the test shows the pictures itself
    PlaybackWatch watch(engine);
    // The test never sets a playing value itself, so the true expected below is the state the fake
    // engine is in once something has been opened.
    engine.open({"http://127.0.0.1/movie.mp4", {}});
    engine.positionValue = 1500ms;
    engine.durationValue = 90s;
    engine.volumeValue = 80;
    engine.rateValue = 1.5;
    engine.bufferingValue = true;
    const QJsonObject report = watch.report();
    EXPECT_EQ(report["url"].toString(), "http://127.0.0.1/movie.mp4");
    EXPECT_TRUE(report["playing"].toBool());
    EXPECT_TRUE(report["buffering"].toBool());
    // The engine's durations are reported in seconds with their fraction: 1500 ms becomes 1.5.
    EXPECT_EQ(report["position"].toDouble(), 1.5);
    EXPECT_EQ(report["duration"].toDouble(), 90);
    EXPECT_EQ(report["volume"].toDouble(), 80);
    EXPECT_EQ(report["rate"].toDouble(), 1.5);
    // No picture was signalled, and that has to read as null; a zero would pass for an instant
    // first picture.
    EXPECT_TRUE(report["firstFrameMs"].isNull());
}

} // namespace
