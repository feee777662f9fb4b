// "Open in another player" in the real app by keys alone: the program typed into the live
// channel settings, then a movie handed to it from its page, with the playlist's agent.
#include "support/app_journey.h"
#include "support/stand_in_player.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

TEST(OtherPlayerEndToEnd, TheProgramTypedInTheSettingsGetsTheMovieFromItsPage)
{
    AppJourney app({"--live", "2", "--movies", "3", "--series", "1"});
    StandInPlayer player(QStringLiteral("mpv"));
    // Nothing found on the search path: only the typed program can play.
    app.setEnvironment("PATH", "/usr/bin:/bin");
    const auto run = app.run("until HomeScreen 30\n"
                             "key Down\n"
                             "key Right x3\n"
                             "key Down\n"
                             "key Return\n"
                             "until SettingScreen\n"
                             "until-screen current=ParentalControl\n"
                             "key Down x2\n"
                             "key Right\n" // Live Stream Format
                             "until-screen current=LiveStreamFormat\n"
                             "key Return\n"
                             "key Down x7\n" // the other player's row
                             "key Return\n"  // into its field
                             "type "
                             + player.program()
                             + "\n"
                               "key Return\n" // out of it
                               "state\n"
                               "key Down x3\n" // OK
                               "key Return\n"
                               "key Escape\n"
                               "until HomeScreen\n"
                               "key Left x3\n"
                               "key Right\n" // Movies
                               "key Return\n"
                               "until ContentScreen\n"
                               "key Right\n"
                               "key Return\n"
                               "until ContentDetailScreen\n"
                               "until-screen loading=false\n"
                               "key Right\n"
                               "key Left x3\n" // past the trailer to the other player
                               "state\n"
                               "key Return\n"
                               "wait 0.5\n"
                               "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 3) << run.statesText().toStdString();
    const QJsonObject settings = run.states[0].value("dialog").toObject().value("content").toObject();
    EXPECT_EQ(settings.value("otherPlayer").toString(), player.program());
    EXPECT_FALSE(settings.value("editing").toBool());
    EXPECT_EQ(AppJourney::screenOf(run.states[1]).value("button").toString(), QStringLiteral("OtherPlayer"));

    const QStringList arguments = player.arguments(5000);
    ASSERT_EQ(arguments.size(), 4) << StandInPlayer::lineOf(arguments);
    EXPECT_EQ(arguments[0], "--force-media-title=" + AppJourney::screenOf(run.states[1]).value("title").toString());
    EXPECT_TRUE(arguments[1].startsWith("--user-agent=")) << arguments[1].toStdString();
    EXPECT_EQ(arguments[2], QStringLiteral("--"));
    EXPECT_TRUE(arguments[3].startsWith(app.provider().baseUrl() + "/movie/demo/demo/")) << arguments[3].toStdString();
    EXPECT_EQ(run.states[2].value("toast").toString(), QStringLiteral("Opened in mpv"));
}

} // namespace
