// The real app as a native Wayland client of a headless weston, against the stand-in
// servers: home reached, Live TV reached by keys, its preview playing to the first frame
// and full screen, drawn through OpenGL on EGL (Mesa's llvmpipe here), by both ways the
// video item draws; and what picture in picture becomes where the compositor places the
// windows.
#include "support/app_journey.h"
#include "support/lit_share.h"
#include "support/weston_fixture.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

QJsonObject player(const QJsonObject &state)
{
    return state.value("player").toObject();
}

struct WaylandEndToEnd : ::testing::Test {
    WestonFixture weston;
    AppJourney app{{"--live", "3", "--movies", "2", "--series", "1"}};

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(weston.start(&error)) << error.toStdString();
        const QMap<QString, QString> environment = weston.environment();
        for (auto it = environment.cbegin(); it != environment.cend(); ++it)
            app.setEnvironment(it.key(), it.value());
        // The scene graph on OpenGL, as with a GPU; without one the app would pick Qt Quick's software renderer.
        app.setEnvironment("NORVEL_GRAPHICS", "opengl");
    }
};

TEST_F(WaylandEndToEnd, LiveTvPlaysToItsFirstFrameAndFullScreenByKeys)
{
    // The video item's two ways: mpv's software picture (chosen on llvmpipe) and mpv's OpenGL renderer.
    for (const char *render : {"", "gl"}) {
        SCOPED_TRACE(render);
        app.setEnvironment("NORVEL_VIDEO_RENDER", render[0] ? QString::fromLatin1(render) : QString());
        const QString picture = app.filePath(QStringLiteral("full-screen-%1.png").arg(render));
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
                                 "until-status playing 10\n"
                                 "wait 1\n"
                                 "shot "
                                     + picture + "\nstate\n",
                                 90000);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString() << "\n" << weston.log().toStdString();
        ASSERT_EQ(run.states.size(), 3) << run.statesText().toStdString();
        EXPECT_FALSE(run.errors.contains("libcuda")) << "no CUDA interop without NVIDIA's driver";

        const QJsonObject display = run.states[0].value("display").toObject();
        EXPECT_EQ(display.value("platform").toString(), QStringLiteral("wayland"));
        EXPECT_EQ(display.value("graphics").toString(), QStringLiteral("opengl"));

        const QJsonObject preview = player(run.states[1]);
        EXPECT_TRUE(preview.value("url").toString().contains("/live/demo/demo/"));
        EXPECT_GT(preview.value("firstFrameMs").toDouble(), 0);
        EXPECT_EQ(preview.value("decoder").toString(), QStringLiteral("no")) << "no GPU here: decoded on the CPU";

        EXPECT_TRUE(AppJourney::screenOf(run.states[2]).value("fullScreen").toBool());
        EXPECT_EQ(player(run.states[2]).value("opens").toInt(), 1) << "full screen goes on with the preview's stream";
        const QImage shot(picture);
        EXPECT_GT(litShare(shot), 0.5) << "the picture is drawn: " << shot.width() << 'x' << shot.height() << ' '
                                       << picture.toStdString();
    }
}

// A Wayland client neither places its window nor keeps it on top: the small window is
// where the compositor puts it, and the app asks for neither. Out of the maximized
// state, the compositor has to answer before the window may take a size of its own
// (else it ends the app): picture in picture and the 4 : 3 window both go through that.
TEST_F(WaylandEndToEnd, PictureInPictureAndFourByThreeLeaveTheMaximizedWindow)
{
    const QString movie = QString::number(app.provider()
                                              .get(ProviderFixture::apiPath("get_vod_streams"))
                                              .json()
                                              .array()
                                              .first()["stream_id"]
                                              .toInteger());
    const auto run = app.run("until HomeScreen 30\n"
                             "open PlayerScreen contentType=movie id="
                                 + movie
                                 + "\n"
                                   "until-playing 20\n"
                                   "state\n"
                                   "click 640 300\n"
                                   "press Picture in picture\n"
                                   "wait 1\n"
                                   "state\n"
                                   "click 100 100\n"
                                   "press Leave picture in picture\n"
                                   "wait 1\n"
                                   "state\n"
                                   "click 640 300\n"
                                   "press Maximise\n"
                                   "wait 1\n"
                                   "state\n"
                                   "drag 1900 400 1500 400\n"
                                   "press 4 : 3\n"
                                   "wait 1\n"
                                   "state\n",
                             90000);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString() << "\n" << weston.log().toStdString();
    ASSERT_EQ(run.states.size(), 5) << run.statesText().toStdString();
    const auto window = [&run](int state) { return player(run.states[state]).value("window").toObject(); };
    EXPECT_GT(window(0).value("width").toInt(), 1280) << "maximized on the compositor's output";
    EXPECT_EQ(window(1).value("width").toInt(), 350);
    EXPECT_EQ(window(1).value("height").toInt(), 220);
    EXPECT_FALSE(window(1).value("stayOnTop").toBool());
    EXPECT_EQ(window(2).value("width").toInt(), 1280);
    EXPECT_EQ(window(2).value("height").toInt(), 720);
    EXPECT_GT(window(3).value("width").toInt(), 1280) << "maximized again";
    EXPECT_EQ(window(4).value("width").toInt(), 1080);
    EXPECT_EQ(window(4).value("height").toInt(), 800);
    for (const QJsonObject &state : run.states)
        EXPECT_EQ(player(state).value("opens").toInt(), 1) << "the movie played on throughout";
}

} // namespace
