// The app from its start, against our account service with the demo playlists and
// the stand-in provider, driven by journeys: norvel-iptv itself, nothing faked.
#include "support/app_journey.h"

#include <QImage>
#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

const QStringList kSmallCatalogue{"--live", "6", "--movies", "6", "--series", "3"};

// Page names run from the bottom of the stack to the page on top. A report without a "stack" gives
// an empty array, so a comparison fails instead of crashing.
QJsonArray stackOf(const QJsonObject &state)
{
    return state.value("stack").toArray();
}

TEST(AppStartEndToEnd, FromTheSplashHomeToASectionAndBack)
{
    AppJourney app(kSmallCatalogue);
    // Each `state` step adds one entry to run.states in script order: splash, home, content,
    // channels, home again. A `state` added or removed here shifts the indexes used below. The
    // first one comes before any `until`, so that it catches the splash screen.
    const AppJourney::Run run = app.run("state\n"
                                        "until HomeScreen 30\n"
                                        "state\n"
                                        "key Down\n"
                                        "key Right\n"
                                        "key Return\n"
                                        "until ContentScreen 5\n"
                                        "state\n"
                                        "key Escape\n"
                                        "until HomeScreen 5\n"
                                        "press Live TV\n"
                                        "until ChannelsScreen 5\n"
                                        "state\n"
                                        "press Back\n"
                                        "until HomeScreen 5\n"
                                        "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.startsWith("journey ")) << run.output.toStdString();
    // Fatal, because the checks below index run.states up to 4.
    ASSERT_EQ(run.states.size(), 5);
    EXPECT_EQ(stackOf(run.states[0]), QJsonArray({"SplashScreen"}));
    EXPECT_EQ(stackOf(run.states[1]), QJsonArray({"HomeScreen"}));
    EXPECT_EQ(run.states[1]["screen"].toObject()["playlist"].toString(), "Demo Xtream");
    EXPECT_EQ(stackOf(run.states[2]), QJsonArray({"HomeScreen", "ContentScreen"}));
    // Down lights the first entry on home, Right moves one on and Return opens it, so this kind
    // depends on the order of home's entries.
    EXPECT_EQ(run.states[2]["top"].toObject()["arguments"].toObject()["kind"].toString(), "movie");
    EXPECT_EQ(stackOf(run.states[3]), QJsonArray({"HomeScreen", "ChannelsScreen"}));
    // The whole stack is compared, so a Back that pushed a second HomeScreen instead of popping
    // would fail.
    EXPECT_EQ(stackOf(run.states[4]), QJsonArray({"HomeScreen"}));

    // The start-up moments, from the process's start, in the order a user sees them. Home's
    // first frame may still be on its way when the step after `until HomeScreen` reports.
    const QJsonObject atSplash = run.states[0]["startUp"].toObject();
    const QJsonObject later = run.states[2]["startUp"].toObject();
    // A missing moment reads as 0, so this also fails when windowMs was not reported.
    EXPECT_GT(atSplash["windowMs"].toDouble(), 0);
    EXPECT_GT(atSplash["firstFrameMs"].toDouble(), atSplash["windowMs"].toDouble());
    EXPECT_LE(atSplash["firstFrameMs"].toDouble(), run.states[0]["sinceExecMs"].toDouble());
    EXPECT_FALSE(atSplash.contains("homeFirstFrameMs"));
    // The first frame is recorded once; later frames must not overwrite it.
    EXPECT_EQ(later["firstFrameMs"], atSplash["firstFrameMs"]);
    EXPECT_GT(later["homeFirstFrameMs"].toDouble(), later["firstFrameMs"].toDouble());
    EXPECT_LE(later["homeFirstFrameMs"].toDouble(), run.states[2]["sinceExecMs"].toDouble());
}

TEST(AppStartEndToEnd, AnUntilThatIsNeverMetFailsWithItsLine)
{
    AppJourney app(kSmallCatalogue);
    const AppJourney::Run run = app.run("until HomeScreen 30\n"
                                        "# the settings screen is never opened\n"
                                        "until SettingScreen 1\n"
                                        "state\n");
    EXPECT_EQ(run.exitCode, 1);
    // The comment in the script counts as a line: `until HomeScreen` is 1, the comment 2, the
    // failing step 3.
    EXPECT_TRUE(run.errors.contains("line 3: until SettingScreen 1: not reached in 1 s (top page: HomeScreen)"))
        << run.errors.toStdString();
    EXPECT_TRUE(run.states.isEmpty()) << "the steps after the failing one do not run";
}

TEST(AppStartEndToEnd, TheScreenshotFormIsAShortJourney)
{
    AppJourney app(kSmallCatalogue);
    const QString shot = app.filePath("splash.png");
    const AppJourney::Run run = app.runWith({"--screenshot", shot, "--after", "0.2"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output.trimmed(), "SplashScreen");
    // An absent or unreadable image loads as a null QImage of size 0 x 0, so this also proves that
    // the file was written.
    EXPECT_EQ(QImage(shot).size(), QSize(1280, 720));
}

} // namespace
