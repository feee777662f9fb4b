// The settings in the real app against the stand-in servers, as a person uses them:
// the keys to a tile and through its list, the mouse for "OK". The clock on home
// turns to 24 hours, the app reads German, and live channels play as HLS.
#include "support/app_journey.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// From home into the settings, on the first tile.
const QString kToSettings = QStringLiteral("until HomeScreen 30\n"
                                           "press Settings\n"
                                           "until SettingScreen\n"
                                           "until-screen current=ParentalControl\n");

// Two snapshots split the check: the first is taken with the panel still open and the row checked
// but OK not yet pressed, the second on home once the choice has been accepted.
TEST(SettingsEndToEnd, TwentyFourHourClockShowsOnHome)
{
    AppJourney app({"--live", "2", "--movies", "1", "--series", "1"});
    // Each literal ends its script lines with \n because adjacent literals join into one string; a
    // missing \n would run two commands together. The state line has to come before "press OK", or
    // the panel and its checked row could no longer be read.
    const auto run = app.run(kToSettings
                             + "key Down x2\n" // Time Format
                               "key Return\n"
                               "key Down\n"
                               "key Return\n"
                               "state\n"
                               "press OK\n"
                               "key Escape\n"
                               "until HomeScreen\n"
                               "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // An ASSERT rather than an EXPECT, since the indexing below would run past the list if the
    // script reported fewer states.
    ASSERT_EQ(run.states.size(), 2);
    const QJsonObject dialog = run.states[0].value("dialog").toObject();
    EXPECT_EQ(dialog.value("kind").toString(), "panel");
    EXPECT_EQ(dialog.value("title").toString(), "Time Format");
    EXPECT_EQ(dialog.value("content").toObject().value("checked").toString(), "24 hour format");
    const QString clock = AppJourney::screenOf(run.states[1]).value("clock").toString();
    // Both anchors matter: "21:05" and "09:05" match, while "9:05" lacks a digit and "09:05 PM"
    // has text after the minutes, so a 12-hour clock with a suffix fails.
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(clock).hasMatch()) << clock.toStdString();
    // The report must hold "dialog" as an explicit null: for an absent key QJsonObject gives an
    // undefined value, whose isNull() is false.
    EXPECT_TRUE(run.states[1].value("dialog").isNull());
}

TEST(SettingsEndToEnd, GermanSwitchesTheWholeApp)
{
    AppJourney app({"--live", "2", "--movies", "1", "--series", "1"});
    // Three snapshots: the language list as it opens, the settings right after OK, and home after
    // Escape. The middle one shows that the texts change without leaving the screen.
    const auto run = app.run(kToSettings
                             + "key Down\n" // Change Language
                               "key Return\n"
                               "state\n"
                               "key Down x4\n" // English to Deutsch
                               "key Space\n"
                               "press OK\n"
                               "state\n"
                               "key Escape\n"
                               "until HomeScreen\n"
                               "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 3);
    const QJsonObject languages = run.states[0].value("dialog").toObject().value("content").toObject();
    // An exact count, so adding or removing a language means changing this number too.
    EXPECT_EQ(languages.value("rows").toArray().size(), 25);
    EXPECT_EQ(languages.value("checked").toString(), "English");
    // Index 8 is the Time Format tile, the one the clock test reaches with two Downs from the
    // first tile. An index past the end would give an empty string and fail the comparison, not
    // crash.
    EXPECT_EQ(AppJourney::screenOf(run.states[1]).value("tiles").toArray().at(8).toString(), "Zeitformat")
        << "the settings read German at once";
    EXPECT_EQ(AppJourney::screenOf(run.states[2]).value("tiles").toArray().at(0).toString(), "Live-TV");
}

TEST(SettingsEndToEnd, HlsLiveChannelPlaysFromItsPlaylist)
{
    AppJourney app({"--live", "2", "--movies", "1", "--series", "1"});
    // The last state waits for until-playing, so the player's address and playing flag are read
    // once the stream runs.
    const auto run = app.run(kToSettings
                             + "key Down x2\n"
                               "key Right\n" // Live Stream Format
                               "key Return\n"
                               "key Down x2\n"
                               "key Return\n"
                               "state\n"
                               "press OK\n"
                               "key Escape\n"
                               "until HomeScreen\n"
                               "press Live TV\n"
                               "until ChannelsScreen\n"
                               "until-playing 30\n"
                               "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 2);
    EXPECT_EQ(run.states[0].value("dialog").toObject().value("content").toObject().value("format").toString(),
              "HLS(.m3u8)");
    const QJsonObject player = run.states[1].value("player").toObject();
    EXPECT_TRUE(player.value("url").toString().endsWith(".m3u8")) << player.value("url").toString().toStdString();
    EXPECT_TRUE(player.value("playing").toBool());
    bool segmentAsked = false;
    // Two numbers are required after the account: "/live/demo/demo/12/0.ts" matches, but
    // "/live/demo/demo/12.ts" does not, so a channel fetched as one plain stream cannot pass for
    // HLS.
    const QRegularExpression segment("^/live/demo/demo/\\d+/\\d+\\.ts$");
    for (const QJsonValue &request : app.provider().requests())
        segmentAsked = segmentAsked || segment.match(request.toObject().value("path").toString()).hasMatch();
    EXPECT_TRUE(segmentAsked) << "the player fetched the playlist's segments";
}

} // namespace
