// The real app as a native Wayland client of a headless weston, against the stand-in
// servers: home reached, Live TV reached by keys with its preview playing to the first
// frame, drawn with OpenGL, and what picture in picture becomes where the compositor
// places the windows.
#include "support/app_journey.h"
#include "support/weston_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

QJsonObject player(const QJsonObject &state)
{
    return state.value("player").toObject();
}

TEST(WaylandEndToEnd, TheAppRunsOnWestonAndPlaysToTheFirstFrame)
{
    WestonFixture weston;
    QString error;
    ASSERT_TRUE(weston.start(&error)) << error.toStdString();
    AppJourney app({"--live", "3", "--movies", "2", "--series", "1"});
    const QMap<QString, QString> environment = weston.environment();
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        app.setEnvironment(it.key(), it.value());
    const QString movie = QString::number(app.provider()
                                              .get(ProviderFixture::apiPath("get_vod_streams"))
                                              .json()
                                              .array()
                                              .first()["stream_id"]
                                              .toInteger());

    const auto run = app.run("until HomeScreen 30\n"
                             "state\n"
                             "key Down\n"
                             "key Return\n"
                             "until ChannelsScreen\n"
                             "until-playing 20\n"
                             "state\n"
                             "key Right\n"
                             "key Return\n"
                             "until-screen fullScreen=true\n"
                             "state\n"
                             "key Escape\n"
                             "key Escape\n"
                             "until HomeScreen\n"
                             "open PlayerScreen contentType=movie id="
                                 + movie
                                 + "\n"
                                   "until-playing 20\n"
                                   "press Picture in picture\n"
                                   "state\n",
                             90000);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString() << "\n" << weston.log().toStdString();
    ASSERT_EQ(run.states.size(), 4) << run.statesText().toStdString();

    const QJsonObject display = run.states[0].value("display").toObject();
    EXPECT_EQ(display.value("platform").toString(), QStringLiteral("wayland"));
    EXPECT_EQ(display.value("graphics").toString(), QStringLiteral("opengl")) << "EGL on the compositor";

    const QJsonObject preview = player(run.states[1]);
    EXPECT_TRUE(preview.value("url").toString().contains("/live/demo/demo/"));
    EXPECT_GT(preview.value("firstFrameMs").toDouble(), 0);
    EXPECT_EQ(preview.value("decoder").toString(), QStringLiteral("no")) << "no GPU here: decoded on the CPU";

    EXPECT_TRUE(AppJourney::screenOf(run.states[2]).value("fullScreen").toBool());
    EXPECT_TRUE(player(run.states[2]).value("playing").toBool());

    // The compositor places the small window and keeps no client on top: the app asks for neither.
    const QJsonObject small = player(run.states[3]).value("window").toObject();
    EXPECT_EQ(small.value("width").toInt(), 350);
    EXPECT_EQ(small.value("height").toInt(), 220);
    EXPECT_FALSE(small.value("stayOnTop").toBool());
    EXPECT_TRUE(player(run.states[3]).value("playing").toBool());
}

} // namespace
