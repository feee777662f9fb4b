// Playlists in the real app against the stand-in provider and account service,
// with keys only: add an Xtream account whose password holds "&", "#", "+", "/"
// and a space; the demo selection starts the app over, the new playlist is listed
// first and Connect on it loads its catalogue with the password percent-encoded.
// The demo account's login is refused (its password is not the provider's), so the
// playlists open from that message.
#include "support/app_journey.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("p&ss #+/x");

TEST(PlaylistEndToEnd, AddAnXtreamAccountWithKeysAndConnectToIt)
{
    AppJourney app({"--live", "3", "--movies", "1", "--series", "1", "--password", kPassword});
    // The provider refuses the demo account's password: home opens with that message,
    // whose Change Playlist (Escape) opens the playlists.
    const QString openPlaylists = "wait 0.5\nkey Escape\nuntil PlaylistScreen\n";
    const auto run = app.run("until HomeScreen 30\n" + openPlaylists
                                 + "state\n"
                                   "key Right x3\n"
                                   "key Return\n"
                                   "key Up\n"
                                   "key Right\n"
                                   "key Return\n"
                                   "key Down\n"
                                   "type Mine\n"
                                   "key Tab\n"
                                   "type "
                                 + app.provider().baseUrl()
                                 + "\n"
                                   "key Tab\n"
                                   "type demo\n"
                                   "key Tab\n"
                                   "type "
                                 + kPassword
                                 + "\n"
                                   "state\n"
                                   "key Tab\n"
                                   "key Return\n"
                                   "until HomeScreen 40\n"
                                 + openPlaylists
                                 + "state\n"
                                   "key Right\n"
                                   "key Return\n"
                                   "state\n"
                                   "key Return\n"
                                   "until HomeScreen 15\n"
                                   "state\n",
                             150000);
    const QString states = run.statesText();
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString() << states.toStdString();
    ASSERT_EQ(run.states.size(), 5);

    const QJsonArray before = AppJourney::screenOf(run.states[0]).value("tiles").toArray();
    ASSERT_EQ(before.size(), 3) << "two demo playlists and the add tile";

    const QJsonObject form = AppJourney::screenOf(run.states[1]).value("form").toObject();
    EXPECT_EQ(form.value("mode").toString(), "add");
    EXPECT_EQ(form.value("tab").toString(), "Xtream");
    EXPECT_EQ(form.value("name").toString(), "Mine");
    EXPECT_EQ(form.value("url").toString(), app.provider().baseUrl());
    EXPECT_EQ(form.value("username").toString(), "demo");
    EXPECT_FALSE(form.value("passwordEmpty").toBool());
    EXPECT_FALSE(QJsonDocument(run.states[1]).toJson().contains(kPassword.toUtf8()))
        << "the password is never reported";

    const QJsonArray after = AppJourney::screenOf(run.states[2]).value("tiles").toArray();
    ASSERT_EQ(after.size(), 4) << "the service lists the new playlist after the start-over";
    EXPECT_EQ(after[0].toString(), "Mine") << "the device's own playlists come before the demo ones";
    EXPECT_EQ(run.states[3].value("dialog").toObject().value("rows").toArray(),
              QJsonArray({"Connect", "Edit", "Delete"}));

    EXPECT_EQ(AppJourney::screenOf(run.states[4]).value("playlist").toString(), "Mine");
    bool listed = false;
    for (const QJsonValue &request : app.provider().requests()) {
        const QUrlQuery query(QUrl(request.toObject().value("target").toString()).query(QUrl::FullyEncoded));
        if (query.queryItemValue("action") == "get_live_streams"
            && query.queryItemValue("password", QUrl::FullyDecoded) == kPassword)
            listed = true;
    }
    EXPECT_TRUE(listed) << "the catalogue was asked for with the password as typed";
}

} // namespace
