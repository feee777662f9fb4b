// A playlist that cannot be loaded, in the real app against our account service and
// the stand-in provider, with keys only: an M3U playlist whose server refuses the
// connection is added and connected to; its message says why and where, Retry asks
// again, Change Playlist leaves the user on the playlist screen, and home then names
// the playlist without the expiry of the Xtream account selected before.
#include "support/app_journey.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

const QString kOpenPlaylists = QStringLiteral("key Down\nkey Right\nkey Right\nkey Return\nuntil PlaylistScreen\n");

TEST(LoadFailureEndToEnd, ARefusedM3uPlaylistSaysSoWithRetryAndChangePlaylist)
{
    AppJourney app({"--live", "3", "--movies", "1", "--series", "1"});
    QTcpServer probe; // a port that nobody answers on once closed
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString url = QStringLiteral("http://127.0.0.1:%1/list.m3u").arg(probe.serverPort());
    probe.close();

    const auto run = app.run("until HomeScreen 30\n"
                             "state\n"
                                 + kOpenPlaylists
                                 // The add tile, its form on the M3U tab: name, address, (no guide), submit.
                                 + "key Right x3\n"
                                   "key Return\n"
                                   "type Refusing\n"
                                   "key Tab\n"
                                   "type "
                                 + url
                                 + "\n"
                                   "key Tab\n"
                                   "key Tab\n"
                                   "key Return\n"
                                   "until HomeScreen 40\n"
                                 + kOpenPlaylists
                                 // The device's own playlist comes first: Connect on it.
                                 + "key Right\n"
                                   "key Return\n"
                                   "key Return\n"
                                   "until-screen loading=false 15\n"
                                   "wait 0.3\n"
                                   "state\n"
                                   "key Return\n"
                                   "wait 1.5\n"
                                   "state\n"
                                   "key Escape\n"
                                   "wait 0.3\n"
                                   "state\n"
                                   "key Escape\n"
                                   "until HomeScreen\n"
                                   "wait 0.3\n"
                                   "state\n",
                             150000);
    const QString states = run.statesText();
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString() << states.toStdString();
    ASSERT_EQ(run.states.size(), 5) << states.toStdString();

    const QString xtreamExpiry = AppJourney::screenOf(run.states[0]).value("expiry").toString();
    EXPECT_EQ(AppJourney::screenOf(run.states[0]).value("playlist").toString(), "Demo Xtream");
    EXPECT_NE(xtreamExpiry, "Unlimited");

    for (int i : {1, 2}) {
        SCOPED_TRACE(i == 1 ? "after Connect" : "after Retry");
        const QJsonObject &state = run.states[i];
        EXPECT_EQ(state.value("top").toObject().value("page").toString(), "PlaylistScreen");
        const QJsonObject dialog = state.value("dialog").toObject();
        EXPECT_EQ(dialog.value("kind").toString(), "load-failure");
        EXPECT_EQ(dialog.value("title").toString(), "Playlist could not be loaded");
        EXPECT_EQ(dialog.value("message").toString(), "The server refused the connection.");
        EXPECT_EQ(dialog.value("address").toString(), url);
        EXPECT_EQ(dialog.value("rows").toArray(), QJsonArray({"Change Playlist", "Retry"}));
        EXPECT_EQ(dialog.value("selected").toInt(), 1) << "Enter retries";
        EXPECT_TRUE(state.value("keysTo").toString().startsWith("LoadFailureView"))
            << state.value("keysTo").toString().toStdString();
        EXPECT_FALSE(AppJourney::screenOf(state).value("loading").toBool());
    }

    // Change Playlist: the playlist screen, where the user is, with the keys back on it.
    EXPECT_TRUE(run.states[3].value("dialog").isNull());
    EXPECT_EQ(run.states[3].value("stack").toArray(), QJsonArray({"HomeScreen", "PlaylistScreen"}));
    EXPECT_FALSE(run.states[3].value("keysTo").toString().startsWith("LoadFailureView"));

    const QJsonObject home = AppJourney::screenOf(run.states[4]);
    EXPECT_EQ(home.value("playlist").toString(), "Refusing");
    EXPECT_EQ(home.value("expiry").toString(), "Unlimited")
        << "an M3U playlist's own, not " << xtreamExpiry.toStdString();
    EXPECT_TRUE(run.states[4].value("dialog").isNull());
}

} // namespace
