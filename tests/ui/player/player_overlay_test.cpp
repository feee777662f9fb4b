// The player overlay without a window for its view, over a scripted engine: the
// watchdog as the timer runs it, the shared counters, the end of an item, the key
// map, the side panel's choices, the picture-in-picture window, the programme line
// and what a tick tells the view.
#include "ui/player_test_catalogue.h"
#include "ui/test_app_shell.h"

#include "blocs/content_bloc.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/fake_player_engine.h"
#include "ui/focus/physical_key.h"
#include "ui/player/channel_player.h"
#include "ui/player/player_overlay.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using Key = PhysicalKey::Key;

// The tests write the fake engine's state, call tick() in place of the one-second timer, and then
// read the overlay's status, the calls the engine recorded or what reached the owner, which is
// collected here. Values written straight into the engine are judged at the next tick, while its
// completed and buffering setters take effect without one. The watchdog's counters belong to the
// app and not to an overlay, so the number of ticks to an error depends on what ran before. The
// fixture therefore resets them before a test starts.
struct OwnerCalls {
    int back = 0;
    int retries = 0;
    QList<bool> skips;
    QList<bool> pictureModes;
    QList<double> subtitleSizes;
};

// The title is stored as base64, the form in which the programme line takes it; the tests then
// compare the shown text with the plain title.
ProgramModelPtr programme(qint64 start, qint64 stop, const char *title)
{
    auto entry = std::make_shared<ProgramModel>();
    entry->startTimestamp = QString::number(start);
    entry->stopTimestamp = QString::number(stop);
    entry->title = QString::fromLatin1(QByteArray(title).toBase64());
    return entry;
}

// The engine and the call record are fixture members, so they outlive the overlays that a test
// body creates and that refer to them.
struct PlayerOverlayTest : ::testing::Test {
    MyApp *app = testAppShell();
    FakePlayerEngine engine;
    OwnerCalls calls;

    void SetUp() override
    {
        ASSERT_TRUE(app);
        // A count left by an earlier test would bring the error some ticks too early.
        app->watchdogCounters().reset();
        // A question left open by an earlier test would break the later checks that none is shown.
        if (app->dialogs().yesNo())
            app->dialogs().yesNo()->onClickBtn(0);
    }

    PlayerOverlayOwner owner()
    {
        return {[this] { ++calls.back; },
                [this](bool next) { calls.skips << next; },
                {},
                [this] { ++calls.retries; },
                [this](bool on) { calls.pictureModes << on; },
                [this](double size) { calls.subtitleSizes << size; }};
    }

    // The movie, the episode and the channel are filled in whatever the type, so a test can switch
    // types without building content. A test with several overlays passes a separate engine for
    // each further one, so that the end of one stream does not reach the others.
    std::unique_ptr<PlayerOverlay> overlay(ContentsType type, FakePlayerEngine &player)
    {
        PlayerOverlayContent content{type, std::make_shared<ContentModel>(), std::make_shared<EpisodModel>(),
                                     std::make_shared<ChannelModel>()};
        content.movie->id = QStringLiteral("m1");
        content.episode->id = QStringLiteral("e1");
        content.episode->seriesId = QStringLiteral("s1");
        return std::make_unique<PlayerOverlay>(*app, player, content, owner());
    }
    std::unique_ptr<PlayerOverlay> overlay(ContentsType type = ContentsType::movie) { return overlay(type, engine); }

    StorageRepository &storage() { return app->services().get<StorageRepository>(); }
};

TEST_F(PlayerOverlayTest, EndlessBufferingErrsOnTheTwentySecondTickAndShowsNoSignal)
{
    auto bar = overlay();
    engine.playingValue = true; // playing, but the engine never reports a duration
    int ticks = 0;
    // The bound of 30 turns a watchdog that never errs into a failed check instead of an endless
    // loop.
    while (bar->playerStatus() != PlayerStatus::error && ticks < 30) {
        bar->tick();
        ++ticks;
        if (ticks == 21) {
            EXPECT_TRUE(bar->showsSpinner());
        }
    }
    EXPECT_EQ(ticks, 22);
    EXPECT_TRUE(bar->showsNoSignal()) << "no known duration";
    EXPECT_FALSE(bar->showsSpinner());
    // A known duration is all that was missing: one tick leads from the error straight to playing,
    // with no reopening in between.
    engine.durationValue = 90s;
    bar->tick();
    EXPECT_EQ(bar->playerStatus(), PlayerStatus::playing) << "it comes back as soon as it plays";
}

TEST_F(PlayerOverlayTest, AStallIsRetriedThreeTimesThenErrsAndAPauseStopsJudging)
{
    auto bar = overlay();
    engine.playingValue = false;
    // The fake engine is already not playing, yet this call must count as a pause. The overlay
    // thus goes by its own paused flag and not by the engine's state.
    bar->playPause(); // the user paused
    for (int i = 0; i < 5; ++i)
        bar->tick();
    EXPECT_EQ(calls.retries, 0) << "no retries while paused";
    EXPECT_EQ(bar->playerStatus(), PlayerStatus::none);

    bar->playPause();
    // Resuming may have set the fake to playing, so the stall is set up again. The first three
    // ticks each ask for a retry and the fourth errs; the last two must not add a retry.
    engine.playingValue = false;
    for (int i = 0; i < 6; ++i)
        bar->tick();
    EXPECT_EQ(calls.retries, 3);
    EXPECT_EQ(bar->playerStatus(), PlayerStatus::error);
}

TEST_F(PlayerOverlayTest, OverlaysShareTheCounters)
{
    FakePlayerEngine other;
    auto first = overlay();
    auto second = overlay(ContentsType::movie, other);
    engine.bufferingValue = other.bufferingValue = true;
    // The first overlay uses up 15 of the 22 ticks that lead to the error, which leaves 7 for the
    // second. It has to stay alive meanwhile, because leaving a player resets the counters.
    for (int i = 0; i < 15; ++i)
        first->tick();
    int ticks = 0;
    while (second->playerStatus() != PlayerStatus::error && ticks < 30) {
        second->tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 7) << "the second overlay went on from the first one's count";
    EXPECT_EQ(app->watchdogCounters().bufferingCount, 21);
}

// However a player is left, not only by its own back, the next one gets its three
// retries before the no-signal picture.
TEST_F(PlayerOverlayTest, LeavingAPlayerAnyWayGivesTheNextOneItsRetries)
{
    // With neither playing nor buffering set, a tick counts as a stall: three retries, then the
    // error on the fourth tick. The count of 3 is checked so that the ways below really start from
    // used-up retries.
    const auto stallToNoSignal = [this](PlayerOverlay &bar) {
        engine.playingValue = engine.bufferingValue = false;
        for (int i = 0; i < 10 && bar.playerStatus() != PlayerStatus::error; ++i)
            bar.tick();
        ASSERT_EQ(bar.playerStatus(), PlayerStatus::error);
        ASSERT_EQ(app->watchdogCounters().retryCount, 3);
    };
    auto channel = std::make_shared<ChannelModel>();
    channel->id = QStringLiteral("7");
    // In the first way the overlay is a temporary that dies at the end of the statement, after the
    // stall has run. In the second the whole channel player goes out of scope. In the third the
    // player lives on and loses just its overlay.
    const struct {
        const char *way;
        std::function<void()> stallAndLeave;
    } ways[] = {
        {"its page closed", [&] { stallToNoSignal(*overlay()); }},
        {"the live preview replaced or the live TV screen closed",
         [&] {
             ChannelPlayer preview(*app, &engine, channel, {}, {});
             stallToNoSignal(*preview.overlay());
         }},
        {"the preview's picture switched off",
         [&] {
             ChannelPlayer preview(*app, &engine, channel, {}, {});
             stallToNoSignal(*preview.overlay());
             // Checked while the player still exists, so the reset must come from dropping the
             // overlay and not from the player's destructor.
             preview.rebuild(channel, false, false);
             EXPECT_EQ(preview.overlay(), nullptr);
             EXPECT_EQ(app->watchdogCounters().retryCount, 0);
         }},
    };
    for (const auto &w : ways) {
        SCOPED_TRACE(w.way);
        w.stallAndLeave();
        // The stall may have recorded retries of its own; clearing them makes the 3 below belong
        // to the next overlay.
        calls = {};
        auto next = overlay();
        engine.playingValue = engine.bufferingValue = false;
        for (int i = 0; i < 3; ++i)
            next->tick();
        EXPECT_EQ(calls.retries, 3);
        EXPECT_NE(next->playerStatus(), PlayerStatus::error);
        // The fourth tick shows that the fresh start grants three retries and no more.
        next->tick();
        EXPECT_EQ(next->playerStatus(), PlayerStatus::error);
    }
}

TEST_F(PlayerOverlayTest, AMovieLeavesContinueWatchingTwentySecondsBeforeItsEndButNotFour)
{
    ASSERT_TRUE(PlayerTestCatalogue::load(*app)) << app->contentBloc()->state().movies.size() << " movies, "
                                                 << app->episodsBloc()->state().episods.size() << " episodes";
    // This is the record held in the bloc's list and not a copy, so a change made through the bloc
    // shows in its progress.
    const ContentModelPtr film = PlayerTestCatalogue::movie(*app, "Film A");
    const struct {
        std::chrono::seconds left;
        bool removed;
    } cases[] = {{20s, true}, {4s, false}, {60s, false}};
    for (auto c : cases) {
        // Progress, engine and overlay are new for each case, so a removal in one cannot pass for
        // a result in the next. With 20 s left the position is 3580 s of 3600 s.
        film->progress = 0.4;
        FakePlayerEngine player;
        PlayerOverlay bar(*app, player, {ContentsType::movie, film, nullptr, nullptr}, owner());
        player.playingValue = true;
        player.durationValue = 3600s;
        player.positionValue = 3600s - c.left;
        bar.tick();
        // The removal may need the event loop, so it gets time before the progress is read; 0
        // means the film has left the list.
        QTest::qWait(50);
        EXPECT_EQ(film->progress == 0, c.removed) << c.left.count() << " s left";
    }
}

TEST_F(PlayerOverlayTest, TheEndOfAnEpisodeStartsTheNextOneAndOfAProgrammeStaysPaused)
{
    auto episode = overlay(ContentsType::episod);
    // The end is acted on at once, without a tick: the owner is asked for the next item and the
    // overlay stays unpaused.
    engine.setCompletedState(true);
    EXPECT_EQ(calls.skips, QList<bool>{true});
    EXPECT_FALSE(episode->paused());

    FakePlayerEngine programme;
    auto catchUp = overlay(ContentsType::program, programme);
    programme.setCompletedState(true);
    EXPECT_TRUE(catchUp->paused());
    // Still the one skip from the episode: the end of a programme pauses and asks the owner for
    // nothing.
    EXPECT_EQ(calls.skips.size(), 1);

    FakePlayerEngine live;
    auto channel = overlay(ContentsType::channel, live);
    live.setCompletedState(true);
    EXPECT_FALSE(channel->paused()) << "a live stream has no end";
}

TEST_F(PlayerOverlayTest, TheEndOfAMovieShowsNoSpinner)
{
    auto bar = overlay(ContentsType::movie);
    engine.durationValue = 100s;
    engine.positionValue = 100s;
    engine.setBufferingState(true); // the last bytes: the stream says it buffers
    ASSERT_TRUE(bar->showsSpinner());
    engine.playingValue = false;
    engine.setCompletedState(true);
    // A buffering report that arrives after the end must not bring the spinner back, neither at
    // once nor in the ticks that follow.
    engine.setBufferingState(true);
    for (int tick = 0; tick < 3; ++tick)
        bar->tick();
    EXPECT_TRUE(bar->paused());
    EXPECT_FALSE(bar->showsSpinner()) << "the end shows as the end";
}

TEST_F(PlayerOverlayTest, KeyMap)
{
    auto bar = overlay();
    engine.durationValue = 100s;
    engine.positionValue = 50s;
    // The fake's position follows a seek: Right goes from 50 s to 60 s, and Left from there back
    // to 50 s.
    EXPECT_TRUE(bar->handleKeyboard(Key::Right));
    EXPECT_EQ(engine.seeks.last(), 60s);
    EXPECT_TRUE(bar->handleKeyboard(Key::Left));
    EXPECT_EQ(engine.seeks.last(), 50s);
    EXPECT_TRUE(bar->handleKeyboard(Key::Space));
    EXPECT_TRUE(bar->paused());
    EXPECT_TRUE(bar->handleKeyboard(Key::MediaPlayPause));
    EXPECT_FALSE(bar->paused());
    // An unmapped key is reported as not handled.
    EXPECT_FALSE(bar->handleKeyboard(Key::Tab));

    // Writing the level directly is not recorded in volumes, so an entry there can come only from
    // a key. At 200 Up has no room left and at 0 Down has none; from 190 Up reaches 200.
    engine.volumeValue = 200;
    bar->handleKeyboard(Key::Up);
    engine.volumeValue = 0;
    bar->handleKeyboard(Key::Down);
    EXPECT_TRUE(engine.volumes.isEmpty()) << "nothing happens at the ends of the scale";
    engine.volumeValue = 190;
    bar->handleKeyboard(Key::Up);
    EXPECT_EQ(engine.volumes.last(), 200);

    bar->handleKeyboard(Key::Mute);
    EXPECT_EQ(engine.volumeValue, 0);
    // The level before muting was 200, and the second press has to find it again although the
    // engine now reports 0.
    bar->handleKeyboard(Key::Mute);
    EXPECT_EQ(engine.volumeValue, 200) << "unmuting gives the level back";
}

TEST_F(PlayerOverlayTest, EscapeClosesThePanelThenLeavesFullScreenThenLeavesLiveAtOnceAndAsksForAMovie)
{
    QWindow window;
    window.resize(1280, 720);
    window.show();
    auto movie = overlay();
    movie->setWindow(&window);
    int panelCloses = 0;
    QObject::connect(movie->sidePanel(), &PlayerSidePanel::closeRequested, [&] { ++panelCloses; });
    // Escape makes the panel ask to be closed but does not close it. The test plays the listener's
    // part and sets it closed, otherwise the next Escape would go to the panel again.
    movie->sidePanel()->setOpen(true);
    movie->handleKeyboard(Key::Escape);
    EXPECT_EQ(panelCloses, 1) << "an open side panel closes first";
    movie->sidePanel()->setOpen(false);
    movie->handleKeyboard(Key::FullScreen);
    ASSERT_TRUE(movie->fullScreen());
    movie->handleKeyboard(Key::Escape);
    EXPECT_FALSE(movie->fullScreen());
    EXPECT_EQ(app->dialogs().yesNo(), nullptr) << "only full screen was left";

    // With the panel closed and full screen left, Escape reaches the last step. A movie asks
    // first, so the owner hears nothing until the question is answered.
    movie->handleKeyboard(Key::Escape);
    YesNoDialog *question = app->dialogs().yesNo();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title(), QStringLiteral("Stop Video Playback?"));
    EXPECT_EQ(calls.back, 0);
    // A rate other than 1 is recorded first, so the last entry can be 1 only if going back sets
    // it.
    engine.setRate(2);
    question->handleKey(Key::Enter); // "Yes" is selected when it opens
    EXPECT_EQ(calls.back, 1);
    EXPECT_EQ(engine.rates.last(), 1) << "the go-back action resets the rate";

    FakePlayerEngine stream;
    auto live = overlay(ContentsType::channel, stream);
    // Live goes back without a question, which takes the count from 1 to 2.
    live->handleKeyboard(Key::Escape);
    EXPECT_EQ(calls.back, 2);
    EXPECT_EQ(app->dialogs().yesNo(), nullptr);
}

TEST_F(PlayerOverlayTest, SidePanelChoices)
{
    auto bar = overlay();
    bar->sidePanel()->choosePlaySpeed(1.0);
    EXPECT_TRUE(engine.rates.isEmpty()) << "the current speed changes nothing";
    bar->sidePanel()->choosePlaySpeed(2.0);
    EXPECT_EQ(engine.rates, QList<double>{2.0});

    bar->sidePanel()->chooseSubtitleSize(44);
    // The size is stored as text with one decimal, while the owner receives the number itself.
    EXPECT_EQ(storage().getCoreData(StorageKeys::subtitleSize), QStringLiteral("44.0"));
    EXPECT_EQ(calls.subtitleSizes, QList<double>{44});

    bar->sidePanel()->choosePipCorner(2);
    EXPECT_EQ(storage().getCoreData(StorageKeys::pipPosition), QStringLiteral("2"));
    EXPECT_EQ(overlay()->sidePanel()->pipCorner(), 2) << "the next overlay reads the stored corner";
}

TEST_F(PlayerOverlayTest, FourByThreeIsUndoneWhenThePlayerIsLeft)
{
    QWindow window;
    // The 4:3 size of 1080 x 800 is narrower than this minimum width, so the test covers a window
    // whose own minimum stands in the way.
    window.setMinimumSize({1280, 720});
    window.resize(1280, 720);
    window.show();
    auto bar = overlay(ContentsType::channel);
    bar->setWindow(&window);
    bar->sidePanel()->chooseAspect(1);
    EXPECT_EQ(window.size(), QSize(1080, 800));
    bar->goBack();
    EXPECT_EQ(window.size(), QSize(1280, 720));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Centres are whole pixels, so rounding may shift them by one on each axis, two in all.
    EXPECT_LE((window.geometry().center() - area.center()).manhattanLength(), 2) << "centred";
}

TEST_F(PlayerOverlayTest, PictureInPictureTakesTheStoredCornerAndLeavingRestoresTheWindow)
{
    // Stored before the overlay is made, because a new overlay takes its corner from storage.
    // Corner 2 is the top left of the area that the desktop leaves free.
    storage().saveCoreData(StorageKeys::pipPosition, QStringLiteral("2"));
    QWindow window;
    window.setMinimumSize({1280, 720});
    window.resize(1280, 720);
    window.show();
    auto bar = overlay();
    bar->setWindow(&window);
    bar->setPictureInPicture(true);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.size(), QSize(350, 220));
    EXPECT_EQ(window.position(), area.topLeft());
    EXPECT_TRUE(window.flags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(calls.pictureModes, QList<bool>{true});
    // Escape must not leave the small window either: a change of mode would add an entry to
    // pictureModes, which is compared in full at the end.
    bar->handleKeyboard(Key::Escape);
    EXPECT_EQ(app->dialogs().yesNo(), nullptr) << "Escape does nothing in picture in picture";

    bar->setPictureInPicture(false);
    EXPECT_EQ(window.size(), QSize(1280, 720));
    EXPECT_FALSE(window.flags() & Qt::WindowStaysOnTopHint);
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(calls.pictureModes, (QList<bool>{true, false}));
}

TEST_F(PlayerOverlayTest, LiveProgrammesAndTheIndicator)
{
    FakePlayerEngine stream;
    PlayerOverlayContent content{ContentsType::channel, nullptr, nullptr, std::make_shared<ChannelModel>()};
    content.channel->id = QStringLiteral("c1");
    content.channel->programs = {programme(1000, 2000, "News"), programme(2000, 3000, "Film"),
                                 programme(3000, 4000, "Late")};
    PlayerOverlay bar(*app, stream, content, owner());
    // At 1500 News runs and Film follows. At 2000 News has just ended and Film just begins, and
    // neither counts as current, since both ends of an entry are excluded. With nothing current,
    // the next text is expected to be Film, the second entry, even at 9000 when the whole list is
    // over.
    const struct {
        qint64 now;
        const char *current;
        const char *next;
        PlayerProgrammeLine::Indicator indicator;
    } cases[] = {
        {1500, "News", "Film", PlayerProgrammeLine::LiveProgress},
        {2500, "Film", "Late", PlayerProgrammeLine::LiveProgress},
        {2000, "", "Film", PlayerProgrammeLine::LiveLine}, // no entry spans the present second
        {9000, "", "Film", PlayerProgrammeLine::LiveLine},
    };
    for (auto c : cases) {
        // The clock refers to the loop variable, so it is valid for this pass alone. The next
        // pass, or the fixed clock after the loop, replaces it before another tick.
        bar.programme()->setClock([&c] { return c.now; });
        bar.tick();
        // Any text ends with an empty string, so the rows without a current programme need a check
        // of their own.
        if (*c.current)
            EXPECT_TRUE(bar.programme()->currentText().endsWith(QString::fromLatin1(c.current))) << c.now;
        else
            EXPECT_TRUE(bar.programme()->currentText().isEmpty()) << c.now;
        EXPECT_TRUE(bar.programme()->nextText().endsWith(QString::fromLatin1(c.next))) << c.now;
        EXPECT_EQ(bar.programme()->indicator(), c.indicator) << c.now;
    }
    bar.programme()->setClock([] { return qint64(1250); });
    bar.tick();
    // 1250 is 250 s into the 1000 s of News, which gives 0.25.
    EXPECT_DOUBLE_EQ(bar.programme()->progress(), 0.25);
    EXPECT_FALSE(bar.hasSeekBar());

    FakePlayerEngine film;
    EXPECT_EQ(overlay(ContentsType::movie, film)->programme()->indicator(), PlayerProgrammeLine::Times);
}

// Once a second the overlay tells its view only what changed: nothing while a stream
// plays on, the programme line as the programme moves on, the status when it changes.
TEST_F(PlayerOverlayTest, ATickNotifiesOnlyWhatChanged)
{
    FakePlayerEngine stream;
    PlayerOverlayContent content{ContentsType::channel, nullptr, nullptr, std::make_shared<ChannelModel>()};
    content.channel->id = QStringLiteral("c1");
    content.channel->programs = {programme(1000, 2000, "News")};
    PlayerOverlay bar(*app, stream, content, owner());
    bar.programme()->setClock([] { return qint64(1500); });
    stream.playingValue = true;
    // Without a duration a playing stream would still count as buffering.
    stream.durationValue = 1s;
    // The first tick brings in the programme and the playing status. The spies are attached after
    // it, so these first changes are not counted.
    bar.tick();
    ASSERT_EQ(bar.playerStatus(), PlayerStatus::playing);

    QSignalSpy status(&bar, &PlayerOverlay::statusChanged);
    QSignalSpy programmeLine(bar.programme(), &PlayerProgrammeLine::changed);
    QSignalSpy paused(&bar, &PlayerOverlay::pausedChanged);
    QSignalSpy controls(&bar, &PlayerOverlay::controlsVisibleChanged);
    QSignalSpy pictureInPicture(&bar, &PlayerOverlay::pictureInPictureChanged);
    QSignalSpy window(&bar, &PlayerOverlay::windowChanged);
    QSignalSpy item(&bar, &PlayerOverlay::contentChanged);
    QSignalSpy panel(bar.sidePanel(), &PlayerSidePanel::changed);
    // Sums the signals that no step of this test may cause, so one check covers them whenever it
    // is called.
    const auto others = [&] {
        return paused.count() + controls.count() + pictureInPicture.count() + window.count() + item.count()
               + panel.count();
    };
    for (int i = 0; i < 3; ++i)
        bar.tick();
    EXPECT_EQ(status.count() + programmeLine.count() + others(), 0) << "a stream that plays on";

    // Progress moves from 0.5 to 0.6 within the same programme, which is enough for one notice
    // from the line and none from the status.
    bar.programme()->setClock([] { return qint64(1600); });
    bar.tick();
    EXPECT_EQ(programmeLine.count(), 1) << "the programme moved on";
    EXPECT_EQ(status.count(), 0);

    stream.playingValue = false;
    stream.bufferingValue = true;
    bar.tick();
    EXPECT_EQ(status.count(), 1);
    EXPECT_TRUE(bar.showsSpinner());
    // The clock still says 1600, so this tick changes the status and leaves the line's count where
    // it was.
    EXPECT_EQ(programmeLine.count(), 1);
    EXPECT_EQ(others(), 0);
}

} // namespace

namespace {

TEST_F(PlayerOverlayTest, ADeadLiveChannelIsReconnectedWithGrowingPausesUntilItPlays)
{
    FakePlayerEngine stream;
    auto live = overlay(ContentsType::channel, stream);
    stream.playingValue = false;
    // Three ticks ask for retries and the fourth errs; only then does the reconnecting start.
    for (int i = 0; i < 4; ++i)
        live->tick();
    ASSERT_EQ(live->playerStatus(), PlayerStatus::error);
    QList<int> pauses;
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The pause is read before the attempt, since each attempt lengthens the next one: it
        // doubles from 5000 to 20000 and is then held at 30000, where doubling would give 40000.
        pauses << live->nextReconnectMs();
        live->reconnect();
        stream.bufferingValue = true; // opening again
        live->tick();
        EXPECT_EQ(live->playerStatus(), PlayerStatus::error) << "no signal stays while it reconnects";
    }
    EXPECT_EQ(pauses, (QList<int>{5000, 10000, 20000, 30000, 30000}));
    // Reconnecting reaches the owner through the same callback as a retry: 3 from the stall and 5
    // from the loop.
    EXPECT_EQ(calls.retries, 3 + 5);

    stream.bufferingValue = false;
    stream.playingValue = true;
    stream.durationValue = 1s; // a live stream reports what it holds
    live->tick();
    EXPECT_EQ(live->playerStatus(), PlayerStatus::playing);
    // -1 means that no reconnect is due.
    EXPECT_EQ(live->nextReconnectMs(), -1);

    FakePlayerEngine film;
    auto movie = overlay(ContentsType::movie, film);
    for (int i = 0; i < 4; ++i)
        movie->tick();
    EXPECT_EQ(movie->nextReconnectMs(), -1) << "only live channels reconnect";
}

} // namespace
