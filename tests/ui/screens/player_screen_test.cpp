// The movie and episode player without a window, over a scripted engine: what it
// opens, the resume question, continue watching when leaving and skipping, skips
// within a category or a season, the end of an episode, the episode strip and retries.
#include "ui/player_test_catalogue.h"
#include "ui/fake_players.h"
#include "ui/test_app_shell.h"

#include "repositories/player_repository.h"
#include "storage/storage_keys.h"
#include "support/fake_player_engine.h"
#include "ui/focus/physical_key.h"
#include "ui/navigation/page_table.h"
#include "ui/player/player_overlay.h"
#include "ui/player/player_episod_list.h"
#include "ui/screens/player_screen.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using Key = PhysicalKey::Key;
using namespace PlayerTestCatalogue;

// Plays the test catalogue's films and episodes on a scripted engine. open() puts the player page
// above home and hands the screen the same arguments; tests then move the engine with at() and its
// state setters, and look at what was opened, sought or stored. Each test owns its screen, which
// is therefore gone before TearDown runs.
struct PlayerScreenTest : ::testing::Test {
    MyApp *app = testAppShell();
    // Filled in when a screen builds its player, so it may only be used after one of the open
    // calls.
    FakePlayerEngine *engine = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(app);
        app->services().get<PlayerRepository>().setAccount(testProviderAccount());
        ASSERT_TRUE(load(*app));
        useFakePlayers(*app, engine);
        // With true the index selects a season, with false an episode in it, as openEpisode does.
        // The wait lets the bloc take the change before a screen reads it.
        app->episodsBloc()->selectEpisod(true, 1); // the second season
        QTest::qWait(40);
    }
    void TearDown() override
    {
        // Answers a question a test left open, so that the next test does not start beneath it.
        if (app->dialogs().yesNo())
            app->dialogs().yesNo()->onClickBtn(0);
        app->setPlayerFactory({});
        app->router().replaceAll(PageTable::homeScreen);
    }

    std::unique_ptr<PlayerScreen> open(const QString &type, const QString &id)
    {
        // Leaves only home below the player, so that leaving the player ends on the home page.
        app->router().replaceAll(PageTable::homeScreen);
        const QVariantMap arguments{{"contentType", type}, {"id", id}};
        app->router().push(PageTable::playerScreen, arguments);
        return std::make_unique<PlayerScreen>(ScreenContext{*app, arguments});
    }
    std::unique_ptr<PlayerScreen> openMovie(const char *title)
    {
        return open(PlayerScreen::kMovie, movie(*app, title)->id);
    }
    // As the series screen does: the episode is selected in its season, then played.
    std::unique_ptr<PlayerScreen> openEpisode(const char *title)
    {
        // The position in this list is the episode's index in the selected season, so the list has
        // to match the catalogue's order.
        const QStringList secondSeason{"Three", "Four", "Five"};
        app->episodsBloc()->selectEpisod(false, int(secondSeason.indexOf(QLatin1String(title))));
        QTest::qWait(40);
        return open(PlayerScreen::kEpisode, episode(*app, title)->id);
    }

    // The engine at p of d seconds.
    void at(std::chrono::seconds position, std::chrono::seconds duration)
    {
        // The duration is set first because the position call is what announces the change;
        // whoever reacts to it must already see the matching duration.
        engine->durationValue = duration;
        engine->setPositionState(position);
    }
    // Leaves through the stop question, as Escape and "Yes" do.
    void leave(PlayerScreen &screen)
    {
        screen.handleKeyboard(Key::Escape);
        // An assertion in a helper ends only the helper. The test goes on, and its own checks then
        // fail as well.
        ASSERT_NE(app->dialogs().yesNo(), nullptr);
        app->dialogs().yesNo()->onClickBtn(1);
        QTest::qWait(30);
    }
    QString openedUrl() const { return engine->openedMedias.isEmpty() ? QString() : engine->openedMedias.last().url; }
};

TEST_F(PlayerScreenTest, OpensItsStreamOnceWithTheAgentAndAutomaticSubtitles)
{
    auto screen = openEpisode("Three");
    ASSERT_EQ(engine->openedMedias.size(), 1);
    EXPECT_EQ(openedUrl(), QStringLiteral("http://127.0.0.1:9/series/u/p/21.mp4"));
    EXPECT_EQ(engine->openedMedias[0].httpHeaders.value("http-user-agent"), QStringLiteral("Agent/1"));
    EXPECT_EQ(engine->subtitleChoices, QList<MediaTrack>{MediaTrack::autoTrack()});

    // With the provider account the address was built from server, user and episode id. With an
    // M3U account the entry brings its own, so the account is switched before the second screen
    // opens.
    app->services().get<PlayerRepository>().setAccount(ProviderAccount{.isM3uPlaylist = true});
    screen = openMovie("Film B");
    EXPECT_EQ(openedUrl(), QStringLiteral("http://127.0.0.1:9/movie/u/p/b.mp4")) << "an M3U entry's own URL";
}

TEST_F(PlayerScreenTest, LeavingSavesRemovesOrKeepsTheWatchedFraction)
{
    // With 3600 s of film, 8 s leaves the stored 0.3 alone, 600 s stores 600 / 3600, about 0.167,
    // and 3580 s counts as watched to the end and stores 0.
    const struct {
        std::chrono::seconds position, duration;
        double before, after;
    } cases[] = {
        {8s, 3600s, 0.3, 0.3},            // too little watched: unchanged
        {600s, 3600s, 0.3, 600.0 / 3600}, // saved
        {3580s, 3600s, 0.3, 0.0},         // 20 s left: removed
    };
    for (auto c : cases) {
        movie(*app, "Film A")->progress = c.before;
        auto screen = openMovie("Film A");
        at(c.position, c.duration);
        // A stored 0.3 brings up the resume question. It is declined first, because Escape in
        // leave() would otherwise meet that dialog and not open the stop question.
        if (app->dialogs().yesNo()) // the resume question
            app->dialogs().yesNo()->onClickBtn(0);
        leave(*screen);
        EXPECT_DOUBLE_EQ(movie(*app, "Film A")->progress, c.after) << c.position.count();
        EXPECT_EQ(app->router().top(), PageTable::homeScreen);
    }
}

TEST_F(PlayerScreenTest, AnEpisodeTwentySecondsBeforeItsEndKeepsItsEntry)
{
    episode(*app, "Four")->progress = 0.25;
    auto screen = openEpisode("Four");
    // Two seconds in, the stored 0.25 raises the resume question, which the next line declines.
    at(2s, 3600s);
    app->dialogs().yesNo()->onClickBtn(0);
    at(3580s, 3600s);
    leave(*screen);
    // A film with 20 s left loses its entry. An episode keeps the old 0.25: it is neither cleared
    // nor raised to 3580 / 3600.
    EXPECT_DOUBLE_EQ(episode(*app, "Four")->progress, 0.25);
}

TEST_F(PlayerScreenTest, AsksOnceToResumeAndSeeksThere)
{
    // Half of 7200 s is 3600 s, which is both the 01:00:00 in the question and the position sought
    // after Enter.
    movie(*app, "Film B")->progress = 0.5;
    movie(*app, "Film C")->progress = 0;
    auto screen = openMovie("Film B");
    at(1s, 7200s);
    EXPECT_EQ(app->dialogs().yesNo(), nullptr) << "not before it played past its first second";
    screen->handleKeyboard(Key::Escape);
    at(2s, 7200s);
    ASSERT_NE(app->dialogs().yesNo(), nullptr);
    EXPECT_EQ(app->dialogs().yesNo()->title(), QStringLiteral("Stop Video Playback?")) << "not over the stop question";
    // Closes the stop question and stays in the player. The resume question was only put off, and
    // the next position report brings it up.
    app->dialogs().yesNo()->handleKey(Key::Escape);
    at(3s, 7200s);
    YesNoDialog *question = app->dialogs().yesNo();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title(), QStringLiteral("Resume"));
    EXPECT_TRUE(question->message().endsWith(QStringLiteral("\n01:00:00")));
    question->handleKey(Key::Enter);
    EXPECT_EQ(engine->seeks.last(), 3600s);
    at(3605s, 7200s);
    EXPECT_EQ(app->dialogs().yesNo(), nullptr) << "asked once";

    screen->overlay()->skip(true); // to Film C, which has no progress
    at(5s, 7200s);
    EXPECT_EQ(app->dialogs().yesNo(), nullptr);
}

TEST_F(PlayerScreenTest, SkipsStayInTheCategoryAndStopAtItsEnds)
{
    // With nothing stored, no resume question can come between the skips.
    for (const char *title : {"Film A", "Film B", "Film C"})
        movie(*app, title)->progress = 0;
    auto screen = openMovie("Film A");
    EXPECT_FALSE(screen->overlay()->canSkip(false));
    EXPECT_TRUE(screen->overlay()->canSkip(true));
    // At either end a skip does nothing at all, so the stream already playing is not opened again.
    screen->overlay()->skip(false);
    EXPECT_EQ(engine->openedMedias.size(), 1) << "nothing before the first";
    screen->overlay()->skip(true);
    EXPECT_EQ(screen->title(), QStringLiteral("Film B"));
    EXPECT_TRUE(screen->overlay()->canSkip(false));
    screen->overlay()->skip(true);
    EXPECT_EQ(screen->title(), QStringLiteral("Film C")) << "Doc is in another category";
    EXPECT_FALSE(screen->overlay()->canSkip(true));
    screen->overlay()->skip(true);
    EXPECT_EQ(screen->title(), QStringLiteral("Film C"));
    // One opening each for Film A, B and C; the two skips refused at the ends added none.
    EXPECT_EQ(engine->openedMedias.size(), 3);
    EXPECT_EQ(engine->subtitleChoices.size(), 1) << "no subtitle choice after a skip";
}

// The history's order shows what played last: a skip's target as much as the first item.
TEST_F(PlayerScreenTest, WhatPlaysHeadsTheHistoryAlsoAfterASkip)
{
    // Waits for the history to be written, then returns its two newest entries, newest first.
    const auto latest = [this](QLatin1String list) {
        QTest::qWait(40);
        return app->services().get<StorageRepository>().getListData(list).mid(0, 2);
    };
    auto screen = openMovie("Film A");
    screen->overlay()->skip(true);
    EXPECT_EQ(latest(StorageKeys::watchedMovies), (QStringList{movie(*app, "Film B")->id, movie(*app, "Film A")->id}));

    screen = openEpisode("Three");
    screen->overlay()->skip(true);
    const QString series = episode(*app, "Three")->seriesId;
    // Episodes are stored as series id, a dash and the episode id, here 22 for the one skipped to
    // and 21 for the one opened.
    EXPECT_EQ(latest(StorageKeys::watchedEpisods), (QStringList{series + "-22", series + "-21"}));
}

TEST_F(PlayerScreenTest, EpisodesFollowEachOtherAndTheSeasonsLastEndsIt)
{
    for (const char *title : {"Three", "Four", "Five"})
        episode(*app, title)->progress = 0;
    auto screen = openEpisode("Four");
    engine->setCompletedState(true);
    EXPECT_EQ(screen->title(), QStringLiteral("Five"));
    EXPECT_EQ(openedUrl(), QStringLiteral("http://127.0.0.1:9/series/u/p/23.mp4"));
    // Takes the completed state back first, so that setting it again is a new end, this time of
    // "Five".
    engine->setCompletedState(false);
    engine->setCompletedState(true);
    EXPECT_EQ(screen->title(), QStringLiteral("Five"));
    EXPECT_EQ(engine->openedMedias.size(), 2) << "nothing after the last episode of the season";
    EXPECT_FALSE(screen->overlay()->canSkip(true));
    EXPECT_TRUE(screen->overlay()->canSkip(false));
    // In the retry test below a tick reopens a stream that stopped. After a completed stream it
    // must not, or the season's last episode would start over.
    screen->overlay()->tick();
    EXPECT_EQ(engine->openedMedias.size(), 2) << "an ended stream is not retried";
}

TEST_F(PlayerScreenTest, TheEpisodeStripKeysAndChoices)
{
    for (const char *title : {"Three", "Four", "Five"})
        episode(*app, title)->progress = 0;
    auto screen = openEpisode("Three");
    screen->overlay()->showList();
    PlayerEpisodList *strip = screen->episodeList();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->count(), 3) << "the episodes of the selected season";
    screen->handleKeyboard(Key::Left);
    EXPECT_EQ(strip->currentIndex(), 0) << "nothing left of the first";
    // Three presses from card 0 of three give 1, 2 and again 2.
    screen->handleKeyboard(Key::Right);
    screen->handleKeyboard(Key::Right);
    screen->handleKeyboard(Key::Right);
    EXPECT_EQ(strip->currentIndex(), 2) << "nothing right of the last";
    screen->handleKeyboard(Key::Escape);
    QTest::qWait(40);
    EXPECT_EQ(screen->episodeList(), nullptr);
    EXPECT_EQ(screen->title(), QStringLiteral("Three")) << "Escape closes without a choice";

    screen->overlay()->showList();
    screen->handleKeyboard(Key::Right);
    screen->handleKeyboard(Key::Enter);
    QTest::qWait(40);
    EXPECT_EQ(screen->title(), QStringLiteral("Four"));
    // The choice goes through the episodes bloc too, so its selection and the playing episode stay
    // the same.
    EXPECT_EQ(app->episodsBloc()->state().selectedEpisodIndex, 1);

    screen->overlay()->showList();
    screen->episodeList()->choose(1);
    // "Three", "Four" and "Four" again: choosing does not check whether the card is already
    // playing.
    EXPECT_EQ(engine->openedMedias.size(), 3) << "choosing the current episode opens it again";
}

TEST_F(PlayerScreenTest, ARetryOpensTheStreamAgainWhereItStalled)
{
    movie(*app, "Film A")->progress = 0;
    auto screen = openMovie("Film A");
    at(42s, 3600s);
    engine->setPlayingState(false);
    // The tick is where a stall is noticed: not playing and not completed, so the same stream is
    // opened again.
    screen->overlay()->tick();
    ASSERT_EQ(engine->openedMedias.size(), 2);
    EXPECT_EQ(engine->openedMedias[1], engine->openedMedias[0]);
    // Sent by hand, as the engine is scripted. The seek back to 42 s follows once the new file is
    // loaded.
    Q_EMIT engine->fileLoaded();
    EXPECT_EQ(engine->seeks.last(), 42s);
}

TEST_F(PlayerScreenTest, PictureInPictureHidesTheTitleBar)
{
    auto screen = openMovie("Film A");
    screen->overlay()->setPictureInPicture(true);
    EXPECT_FALSE(screen->titleBarShown());
    screen->overlay()->setPictureInPicture(false);
    EXPECT_TRUE(screen->titleBarShown());
}

} // namespace

namespace {

TEST(PlayerEpisodList, ScrollsSoThatTwoCardsStayBeforeTheCurrentOne)
{
    QList<EpisodModelPtr> episodes;
    for (int i = 0; i < 10; ++i)
        episodes.append(std::make_shared<EpisodModel>());
    // On opening, the strip scrolls only from card 6 on, to the card two before it: 6 gives 4,
    // while 5 gives -1, no scroll.
    EXPECT_EQ(PlayerEpisodList(episodes, 5).openingScrollTarget(), -1);
    EXPECT_EQ(PlayerEpisodList(episodes, 6).openingScrollTarget(), 4);
    // Ten episodes have indices 0 to 9, so 12 selects nothing and is not moved to the last card.
    EXPECT_EQ(PlayerEpisodList(episodes, 12).currentIndex(), -1) << "no such card";

    PlayerEpisodList strip(episodes, 1);
    QList<int> firsts;
    QObject::connect(&strip, &PlayerEpisodList::scrollRequested, [&](int first) { firsts << first; });
    for (int i = 0; i < 3; ++i)
        strip.handleKeyboard(PhysicalKey::Right);
    // From card 1 the keys visit 2, 3, 4 and 3. The scroll target is again the card minus two, so
    // 3 gives 1 and 4 gives 2, and while moving this already starts at card 3.
    strip.handleKeyboard(PhysicalKey::Left);
    EXPECT_EQ(firsts, (QList<int>{1, 2, 1})) << "card 2 does not scroll; 3, 4 and back to 3 do";
}

} // namespace
