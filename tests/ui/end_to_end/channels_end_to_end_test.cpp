// Live TV in the real app against the stand-in provider: the preview plays the first
// channel of "All", Enter opens it full screen, Arrow Down switches to the next channel
// (requested with the playlist's user agent), Escape returns to the lists.
#include "support/app_journey.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

TEST(ChannelsEndToEnd, PreviewFullScreenNextChannelAndBack)
{
    AppJourney app({"--live", "6", "--movies", "1", "--series", "1"});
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
    const QJsonObject preview = AppJourney::screenOf(run.states[0]);
    EXPECT_EQ(preview.value("category").toString(), QStringLiteral("all"));
    EXPECT_FALSE(preview.value("fullScreen").toBool());
    EXPECT_TRUE(run.states[0].value("player").toObject().value("playing").toBool());
    EXPECT_TRUE(AppJourney::screenOf(run.states[1]).value("fullScreen").toBool());
    EXPECT_EQ(run.states[1].value("player").toObject().value("opens").toInt(), 1) << "the same stream, full screen";

    const QString next = AppJourney::screenOf(run.states[2]).value("channel").toString();
    EXPECT_NE(next, preview.value("channel").toString());
    EXPECT_EQ(AppJourney::screenOf(run.states[2]).value("channelIndex").toInt(), 1);
    EXPECT_TRUE(
        run.states[2].value("player").toObject().value("url").toString().endsWith("/live/demo/demo/" + next + ".ts"));
    bool requested = false;
    for (const QJsonValue &request : app.provider().requests()) {
        const QJsonObject entry = request.toObject();
        if (entry.value("path").toString() == "/live/demo/demo/" + next + ".ts")
            requested = entry.value("head").toString().contains("\r\nhttp-user-agent: ");
    }
    EXPECT_TRUE(requested) << "the stream was asked for with the playlist's agent";
    EXPECT_FALSE(AppJourney::screenOf(run.states[3]).value("fullScreen").toBool());
    EXPECT_EQ(run.states[3].value("top").toObject().value("page").toString(), QStringLiteral("ChannelsScreen"));
}

} // namespace

namespace {

// Digits typed in full screen switch to that channel; a long press lifts a provider
// category and dropping it on the one above swaps the two.
TEST(ChannelsEndToEnd, TypedNumberAndCategoryDrag)
{
    AppJourney app({"--live", "40", "--movies", "1", "--series", "1"});
    // Rows are 55 high with 4 between, from y 135 in the 1280x720 window: the fifth
    // category is at 135 + 4 * 59 + 27, the fourth one row above.
    const auto run = app.run("until HomeScreen 30\n"
                             "press Live TV\n"
                             "until ChannelsScreen\n"
                             "until-playing 20\n"
                             "state\n"
                             "key Right\n"
                             "key Return\n"
                             "type 4\n"
                             "wait 2\n"
                             "until-playing 20\n"
                             "state\n"
                             "key Escape\n"
                             "drag 200 398 200 339 0.7\n"
                             "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 3);
    const QJsonObject zapped = AppJourney::screenOf(run.states[1]);
    EXPECT_TRUE(zapped.value("fullScreen").toBool());
    EXPECT_EQ(zapped.value("channelIndex").toInt(), 3) << "number 4 is the fourth channel";
    EXPECT_EQ(zapped.value("typedNumber").toString(), QString());
    EXPECT_TRUE(run.states[1].value("player").toObject().value("url").toString().endsWith(
        "/" + zapped.value("channel").toString() + ".ts"));

    const QJsonObject dropped = AppJourney::screenOf(run.states[2]);
    EXPECT_FALSE(dropped.value("fullScreen").toBool());
    EXPECT_EQ(dropped.value("categoryIndex").toInt(), 3) << "the moved category is selected where it was dropped";
    EXPECT_NE(dropped.value("category").toString(), AppJourney::screenOf(run.states[0]).value("category").toString());
}

// A live stream the provider cuts and then refuses for a while shows no signal, is
// reopened by the app and plays again once the provider is back.
TEST(ChannelsEndToEnd, CutStreamPlaysAgainByItself)
{
    AppJourney app({"--live", "6", "--movies", "1", "--series", "1"});
    ASSERT_TRUE(app.provider().setFaults("truncate:4@live*1,503@live~1/8"));
    const auto run = app.run("until HomeScreen 30\n"
                             "press Live TV\n"
                             "until ChannelsScreen\n"
                             "until-playing 20\n"
                             "until-status error 20\n"
                             "state\n"
                             "until-status playing 40\n"
                             "state\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 2);
    const QJsonObject cut = run.states[0].value("player").toObject();
    EXPECT_FALSE(cut.value("playing").toBool());
    const QJsonObject again = run.states[1].value("player").toObject();
    EXPECT_GT(again.value("opens").toInt(), cut.value("opens").toInt()) << "reopened by the app after the error";
    EXPECT_TRUE(again.value("playing").toBool());
    EXPECT_EQ(again.value("url").toString(), cut.value("url").toString());
}

} // namespace
