// Live TV in the real app against the stand-in provider: the preview plays the first
// channel of "All", Enter opens it full screen, Arrow Down switches to the next channel
// (requested with the playlist's user agent), Escape returns to the lists.
#include "support/app_journey.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

QJsonObject screen(const QJsonObject &state)
{
    return state.value("screen").toObject();
}

TEST(ChannelsEndToEnd, PreviewFullScreenNextChannelAndBack)
{
    AppJourney app({"--live", "6", "--movies", "1", "--series", "1"});
    // The four "state" lines report, in order, the preview (0), full screen (1), the next channel
    // (2) and the lists again (3). Adding one moves the indexes below.
    const auto run = app.run("until HomeScreen 30\n"
                             "press Live TV\n"
                             "until ChannelsScreen\n"
                             "until-playing 20\n"
                             "state\n"
                             "key Right\n"
                             "key Return\n"
                             "state\n"
                             "key Down\n"
                             "until-playing 20\n"
                             "state\n"
                             "key Escape\n"
                             "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 4);
    const QJsonObject preview = screen(run.states[0]);
    EXPECT_EQ(preview.value("category").toString(), QStringLiteral("all"));
    EXPECT_FALSE(preview.value("fullScreen").toBool());
    EXPECT_TRUE(run.states[0].value("player").toObject().value("playing").toBool());
    EXPECT_TRUE(screen(run.states[1]).value("fullScreen").toBool());
    // The count of opened streams is still 1, so going full screen kept the running stream instead
    // of loading it again.
    EXPECT_EQ(run.states[1].value("player").toObject().value("opens").toInt(), 1) << "the same stream, full screen";

    const QString next = screen(run.states[2]).value("channel").toString();
    EXPECT_NE(next, preview.value("channel").toString());
    // Indexes start at 0: the preview was on the first channel, and one Arrow Down leads to 1.
    EXPECT_EQ(screen(run.states[2]).value("channelIndex").toInt(), 1);
    EXPECT_TRUE(
        run.states[2].value("player").toObject().value("url").toString().endsWith("/live/demo/demo/" + next + ".ts"));
    bool requested = false;
    // Other requests are passed over. If the channel was asked for more than once, the last
    // request decides.
    for (const QJsonValue &request : app.provider().requests()) {
        const QJsonObject entry = request.toObject();
        if (entry.value("path").toString() == "/live/demo/demo/" + next + ".ts")
            requested = entry.value("head").toString().contains("\r\nhttp-user-agent: ");
    }
    EXPECT_TRUE(requested) << "the stream was asked for with the playlist's agent";
    EXPECT_FALSE(screen(run.states[3]).value("fullScreen").toBool());
    EXPECT_EQ(run.states[3].value("top").toObject().value("page").toString(), QStringLiteral("ChannelsScreen"));
}

} // namespace
