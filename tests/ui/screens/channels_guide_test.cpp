// Live TV's guide slice over an Xtream catalogue: back from full screen, it starts
// again at the programme on air then, not at the one on air when it was fetched; and
// the preview's channel keeps its guide when the categories change.
#include "ui/screens/catch_up_fixture.h"

#include "storage/storage_repository.h"
#include "ui/focus/physical_key.h"
#include "ui/screens/channels_screen.h"

namespace {

struct ChannelsGuideTest : CatchUpFixture {};

TEST_F(ChannelsGuideTest, BackFromFullScreenTheSliceStartsAtTheProgrammeOnAirNow)
{
    // ABC News: "soon" ends a few seconds from now, "next" follows it.
    const qint64 soonEnds = QDateTime::currentSecsSinceEpoch() + 4;
    server.set(kApi + "&action=get_simple_data_table&stream_id=1",
               {200,
                R"({"epg_listings":[)" + listing("soon", soonEnds - 60, soonEnds, false) + ","
                    + listing("next", soonEnds, soonEnds + 3600, false) + ","
                    + listing("later", soonEnds + 3600, soonEnds + 7200, false) + "]}",
                {}});
    app->setLiveAutoPlay(true);
    app->router().push(PageTable::channelsScreen);
    ChannelsScreen screen({*app, {}});
    for (int i = 0; i < 200 && screen.programmes().isEmpty(); ++i)
        QTest::qWait(10);
    ASSERT_EQ(screen.channelTitle(), QStringLiteral("ABC News"));
    ASSERT_FALSE(screen.programmes().isEmpty());
    EXPECT_EQ(screen.programmes().first().toMap().value("title").toString(), QStringLiteral("soon"));

    screen.clickChannel(0);
    ASSERT_TRUE(screen.fullScreen());
    while (QDateTime::currentSecsSinceEpoch() <= soonEnds)
        QTest::qWait(100);
    screen.player()->overlay()->goBack();
    ASSERT_FALSE(screen.fullScreen());
    const QVariantMap first = screen.programmes().value(0).toMap();
    EXPECT_EQ(first.value("title").toString(), QStringLiteral("next"));
    EXPECT_TRUE(first.value("current").toBool());
    EXPECT_EQ(screen.programmes().size(), 2);
}

} // namespace

namespace {

// A channel watched and then chosen in "Recently Viewed" keeps its guide in the pane,
// as in "All"; so does the current channel while the categories change.
TEST_F(ChannelsGuideTest, RecentlyViewedShowsTheSameGuideAsAll)
{
    using Key = PhysicalKey::Key;
    app->setLiveAutoPlay(true);
    app->router().push(PageTable::channelsScreen);
    ChannelsScreen screen({*app, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.programmes().isEmpty(); }, 3000));
    const int programmes = int(screen.programmes().size());
    screen.clickChannel(0); // full screen: ABC News enters the history
    screen.player()->overlay()->goBack();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return app->services().get<StorageRepository>().getWatchedContents(ContentsType::channel).contains("1");
        },
        3000));

    screen.handleKeyboard(Key::Left);
    screen.handleKeyboard(Key::Up); // "Recently Viewed"
    ASSERT_EQ(screen.lists().current->id, QStringLiteral("recent"));
    EXPECT_EQ(screen.programmes().size(), programmes) << "the preview's channel keeps its guide";
    screen.handleKeyboard(Key::Right);
    EXPECT_EQ(screen.channelTitle(), QStringLiteral("ABC News"));
    EXPECT_EQ(screen.programmes().size(), programmes);
}

} // namespace
