// The channel player over a scripted engine: when a rebuild opens the stream and when
// it leaves it alone, the play and show flags, the one-shot back, and catch-up mode's
// programme skip.
#include "ui/fake_players.h"
#include "ui/test_app_shell.h"

#include "blocs/content_bloc.h"
#include "repositories/player_repository.h"
#include "support/fake_player_engine.h"
#include "ui/player/channel_player.h"
#include "ui/player/player_overlay.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The tests build a ChannelPlayer over a fake engine that records the media it is told to open, so
// the length and last entry of that list show whether a rebuild opened the stream and with which
// address. Backs and channel skips leave the player through owner callbacks, which the fixture
// counts. The app shell, with its account, programme list and player factory, outlives a test, so
// SetUp sets the account again and a test that replaces the factory puts it back.
ChannelModelPtr channel(const char *id)
{
    auto made = std::make_shared<ChannelModel>();
    made->id = QString::fromLatin1(id);
    made->title = QStringLiteral("Channel ") + made->id;
    made->extension = QStringLiteral("m3u8");
    made->m3uUrl = QStringLiteral("http://127.0.0.1:9/m3u/") + made->id;
    return made;
}

// Times are in seconds and a programme lasts 1800 of them, so starts of 1000, 2800 and 4600 make a
// list without gaps.
ProgramModelPtr programme(qint64 start, bool archive)
{
    auto made = std::make_shared<ProgramModel>();
    made->startTimestamp = QString::number(start);
    made->stopTimestamp = QString::number(start + 1800);
    made->hasArchive = archive;
    return made;
}

struct ChannelPlayerTest : ::testing::Test {
    MyApp *app = testAppShell();
    FakePlayerEngine engine;
    int backs = 0;
    QList<bool> skips;

    void SetUp() override
    {
        ASSERT_TRUE(app);
        app->services().get<PlayerRepository>().setAccount(testProviderAccount());
    }

    // The callbacks capture the fixture, so a player made with them must not outlive the test
    // body.
    ChannelPlayerOwner owner()
    {
        return {[this] { ++backs; }, [this](bool next) { skips << next; }, {}, {}};
    }
    std::unique_ptr<ChannelPlayer> live(ChannelPlayer::Options options = {})
    {
        return std::make_unique<ChannelPlayer>(*app, &engine, channel("7"), options, owner());
    }
};

TEST_F(ChannelPlayerTest, ARebuildLeavesAPlayingStreamAloneAndReopensAPausedOne)
{
    auto player = live();
    ASSERT_EQ(engine.openedMedias.size(), 1);
    // The channel's own m3u8 extension and playlist address are both passed over: the address is
    // built from the account and the id.
    EXPECT_EQ(engine.openedMedias[0].url, QStringLiteral("http://127.0.0.1:9/live/u/p/7.ts")) << "live is always .ts";
    EXPECT_EQ(engine.subtitleChoices.last(), MediaTrack::autoTrack());

    player->rebuild(); // the preview becomes the full-screen view
    EXPECT_EQ(engine.openedMedias.size(), 1);

    engine.pause();
    player->rebuild();
    EXPECT_EQ(engine.openedMedias.size(), 2) << "a paused stream is opened again";

    // The arguments after the channel are auto play and show video. The stream is playing here, so
    // it is the new id that makes this rebuild open.
    player->rebuild(channel("8"), true, true);
    EXPECT_EQ(engine.openedMedias.last().url, QStringLiteral("http://127.0.0.1:9/live/u/p/8.ts"));
    EXPECT_EQ(player->overlay()->title(), QStringLiteral("Channel 8"));
}

TEST_F(ChannelPlayerTest, WithoutVideoItPausesAndHasNoOverlay)
{
    auto player = live({.showVideo = false});
    EXPECT_FALSE(engine.playing());
    EXPECT_EQ(player->overlay(), nullptr);
    player->rebuild(player->channel(), true, true);
    EXPECT_TRUE(engine.playing());
    ASSERT_NE(player->overlay(), nullptr);
    player->rebuild(player->channel(), false, true);
    EXPECT_FALSE(engine.playing()) << "auto play off keeps it paused";
}

TEST_F(ChannelPlayerTest, BackRunsOnceAndLiveSkipsGoToTheOwner)
{
    auto player = live();
    player->overlay()->goBack();
    player->overlay()->goBack();
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(engine.disposed) << "a shared engine stays";
    player->overlay()->skip(true);
    EXPECT_EQ(skips, QList<bool>{true});
}

TEST_F(ChannelPlayerTest, CatchUpSkipsProgrammesWithAnArchiveOnly)
{
    app->contentBloc()->updatePrograms({programme(1000, true), programme(2800, false), programme(4600, true)});
    app->contentBloc()->selectProgram(0);
    // Gives the event loop time to bring the list and the selection into the bloc's state before
    // the player is built on them.
    QTest::qWait(20);
    ChannelPlayer player(*app, &engine, channel("7"), {.contentType = ContentsType::program}, owner());
    EXPECT_TRUE(engine.openedMedias.last().url.contains(QStringLiteral("/streaming/timeshift.php?")));

    player.overlay()->skip(false);
    EXPECT_EQ(app->contentBloc()->state().selectedProgramIndex, 0) << "nothing before the first";
    // The next entry, at 2800, has no archive. The skip stops there with a toast and does not jump
    // on to 4600, which has one.
    player.overlay()->skip(true);
    EXPECT_EQ(app->dialogs().toasts()->lastShown(), ChannelPlayer::kNoArchive);
    EXPECT_EQ(app->contentBloc()->state().selectedProgramIndex, 0);
    EXPECT_EQ(engine.openedMedias.size(), 1);
    EXPECT_TRUE(skips.isEmpty()) << "catch-up does not switch channels";

    // The account changes under an existing player, so the rebuild has to look at it anew instead
    // of keeping what it saw when built.
    app->services().get<PlayerRepository>().setAccount(ProviderAccount{.isM3uPlaylist = true});
    player.rebuild(channel("9"), true, true);
    EXPECT_EQ(engine.openedMedias.last().url, QStringLiteral("http://127.0.0.1:9/m3u/9")) << "M3U catch-up is live";
}

TEST_F(ChannelPlayerTest, ItsOwnEngineIsMadeAndDisposedOnBack)
{
    FakePlayerEngine *made = nullptr;
    useFakePlayers(*app, made);
    {
        ChannelPlayer player(*app, nullptr, channel("7"), {.disposePlayerOnBack = true}, owner());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->openedMedias.size(), 1);
        player.overlay()->goBack();
        EXPECT_TRUE(made->disposed);
    }
    // The fake factory was set up with a local pointer, so it must not stay in the shared shell
    // after this test.
    app->setPlayerFactory({});
}

} // namespace
