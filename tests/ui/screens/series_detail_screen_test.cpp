// The series detail screen without a window: season chips and the episode list
// from the provider's answer, opening an episode, leaving, the keys over buttons,
// chips and episodes, and an episode handed to the other player.
#include "ui/screens/detail_screen_fixture.h"

#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/stand_in_player.h"
#include "ui/focus/physical_key.h"
#include "ui/screens/player_screen.h"
#include "ui/screens/series_detail_screen.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using Key = PhysicalKey::Key;

// Saga's answer: no season list, so the seasons are named after their keys.
QByteArray sagaDetails()
{
    // Seasons are keyed by their number as text, and an episode's id is season * 100 + episode, so
    // season 2, episode 2 gets "202". The player arguments expected further down are built on
    // these ids.
    QJsonObject episodes;
    for (const auto &[season, count] : {std::pair{1, 10}, std::pair{2, 8}}) {
        QJsonArray list;
        for (int episode = 1; episode <= count; ++episode)
            list.append(QJsonObject{{"id", QString::number(season * 100 + episode)},
                                    {"season", season},
                                    {"title", QStringLiteral("Episode %1.%2").arg(season).arg(episode)}});
        episodes.insert(QString::number(season), list);
    }
    // The cover address, the plot and the cast come back unchanged from the screen's getters in
    // the first test.
    const QJsonObject info{{"plot", "Long"},
                           {"director", "Ann"},
                           {"cast", "Bo, Cy"},
                           {"cover", "http://127.0.0.1:9/saga.jpg"},
                           {"youtube_trailer", "t1"}};
    return QJsonDocument(QJsonObject{{"info", info}, {"episodes", episodes}}).toJson();
}

// Adds the Saga series to the shared detail fixture. Its open() hides the base class's template of
// the same name, which is why the call inside has to be qualified.
struct SeriesDetailScreenTest : DetailScreenFixture {
    std::unique_ptr<SeriesDetailScreen> open()
    {
        // The answer has to be in place before the screen exists, because opening the screen is
        // what sends the request.
        answer(QStringLiteral("get_series_info"), QStringLiteral("Saga"), sagaDetails());
        auto screen = DetailScreenFixture::open<SeriesDetailScreen>(PageTable::seriesDetailScreen, "Saga");
        // Opening costs a single provider request; a second one, for instance one per season,
        // would fail every test that calls open().
        EXPECT_EQ(provider.requests().size(), 1);
        return screen;
    }
    // What the router must hold once an episode has been opened in the built-in player. The
    // comparison covers the whole map, so an extra or a missing argument fails as well.
    QVariantMap playerArguments(const char *episodeId) const
    {
        return {{"contentType", PlayerScreen::kEpisode}, {"id", episodeId}, {"seriesId", "Saga"}};
    }
};

TEST_F(SeriesDetailScreenTest, ChipsCountTheirSeasonsEpisodesAndTheFirstSeasonIsListed)
{
    auto screen = open();
    EXPECT_EQ(screen->seasonChips(), QStringList({"Season 1 (10)", "Season 2 (8)"}));
    EXPECT_EQ(screen->selectedSeason(), 0);
    ASSERT_EQ(screen->episodes().size(), 10);
    EXPECT_EQ(screen->episodes()[9].toMap().value("title"), QStringLiteral("Episode 1.10"));
    EXPECT_EQ(screen->description(), QStringLiteral("Long"));
    EXPECT_EQ(screen->cast(), QStringLiteral("Bo, Cy"));
    EXPECT_EQ(screen->cover(), QStringLiteral("http://127.0.0.1:9/saga.jpg"));

    // The progress goes straight into the bloc's state, past the screen. The list is read again
    // after a change to season 2 and back, and the sizes 8 and 10 tell the two waits which season
    // is showing.
    app->episodsBloc()->state().episods[1]->progress = 0.5;
    screen->selectSeason(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->episodes().size() == 8; }, 1000));
    screen->selectSeason(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->episodes().size() == 10; }, 1000));
    EXPECT_DOUBLE_EQ(screen->episodes()[1].toMap().value("progress").toDouble(), 0.5);
}

TEST_F(SeriesDetailScreenTest, OpeningWithNothingSelectedPlaysTheFirstEpisodeOfTheFirstSeason)
{
    auto screen = open();
    // Brings the bloc to the state with no season chosen: the screen then reports season -1 and an
    // empty list, so there is no row that could be opened.
    app->episodsBloc()->selectEpisod(true, -1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->selectedSeason() == -1; }, 1000));
    EXPECT_TRUE(screen->episodes().isEmpty());

    // With -1 and no season the screen has to fall back to season index 0 and episode index 0,
    // which gives id 1 * 100 + 1 = "101". The selection follows the opened episode.
    screen->openEpisode(-1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return playersOpened() == 1; }, 1000));
    EXPECT_EQ(app->router().topArguments(), playerArguments("101"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->selectedEpisode() == 0; }, 1000));
    EXPECT_EQ(screen->selectedSeason(), 0);
}

TEST_F(SeriesDetailScreenTest, EscapeClearsTheSeriesAndGoesBack)
{
    auto screen = open();
    screen->handleKeyboard(Key::Escape);
    EXPECT_EQ(app->router().top(), PageTable::homeScreen);
    // The route changes at once, but the bloc empties its state later, so this part has to be
    // waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->episodsBloc()->state().episods.isEmpty(); }, 1000));
    EXPECT_EQ(app->episodsBloc()->state().status, EpisodsProcessStatus::INIT);
}

TEST_F(SeriesDetailScreenTest, ArrowsGoFromTheButtonsToTheChipsAndTheEpisodesAndEnterPlays)
{
    auto screen = open();
    // Expects every key in the list to be taken by the screen; an ignored key fails here and not
    // at a later position check.
    const auto press = [&](std::initializer_list<Key> keys) {
        for (Key key : keys)
            EXPECT_TRUE(screen->handleKeyboard(key));
    };
    press({Key::Down, Key::Down});
    EXPECT_EQ(screen->highlightedButton(), DetailButton::Favorite);
    // The third Down leaves the buttons for the chips at index 0, and Right moves on to index 1,
    // season 2. Enter then selects it, which the list size of 8 confirms.
    press({Key::Down, Key::Right});
    EXPECT_EQ(screen->highlightedChip(), 1);
    press({Key::Enter});
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->episodes().size() == 8; }, 1000));
    // From the chips the first Down lands on episode 0, the next two on 1 and 2, and Up returns to
    // 1. In season 2 that row is episode 2, so Enter opens "202".
    press({Key::Down, Key::Down, Key::Down, Key::Up});
    EXPECT_EQ(screen->highlightedEpisode(), 1);
    EXPECT_EQ(screen->highlightedChip(), -1);
    press({Key::Enter});
    ASSERT_TRUE(QTest::qWaitFor([&] { return playersOpened() == 1; }, 1000));
    EXPECT_EQ(app->router().topArguments(), playerArguments("202"));
    EXPECT_FALSE(screen->handleKeyboard(Key::Enter)) << "keys wait while the player is open";
}

// Right from an episode: its other player's button; Enter hands that episode over,
// Left goes back to it.
TEST_F(SeriesDetailScreenTest, RightFromAnEpisodeReachesItsOtherPlayerButton)
{
    // Both helpers are declared before the screen and so are destroyed after it; they are still
    // there when Enter starts the player.
    StandInPlayer mpv(QStringLiteral("mpv"));
    const SearchPathOverride path(mpv.folder(), true);
    // Overwrites whatever external player the store may hold, so that the outcome does not depend
    // on an earlier setting.
    app->services().get<StorageRepository>().saveCoreData(StorageKeys::externalPlayer, QString());
    auto screen = open();
    // Two Downs reach the Favorite button, the third the chips, and the next three episodes 0, 1
    // and 2.
    for (Key key : {Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down})
        EXPECT_TRUE(screen->handleKeyboard(key));
    ASSERT_EQ(screen->highlightedEpisode(), 2);
    EXPECT_EQ(screen->otherPlayerEpisode(), -1);
    // The highlight moves from the row to its button: one index takes the value 2 while the other
    // drops to -1, so the two are not lit together.
    screen->handleKeyboard(Key::Right);
    EXPECT_EQ(screen->otherPlayerEpisode(), 2);
    EXPECT_EQ(screen->highlightedEpisode(), -1);
    EXPECT_EQ(screen->reportState().value("button").toString(), QStringLiteral("OtherPlayer"));
    screen->handleKeyboard(Key::Enter);
    // Row 2 of season 1 is "Episode 1.3" with id 103, which shows in both the title and the
    // address. The "--" ends the options, so the address after it cannot be read as one.
    EXPECT_EQ(mpv.argumentLine(5000), StandInPlayer::lineOf({"--force-media-title=Episode 1.3", "--user-agent=Agent/1",
                                                             "--", "http://127.0.0.1:9/series/u/p/103.mp4"}));
    EXPECT_TRUE(toastShows(QStringLiteral("Opened in mpv")));
    // The episode went to the other player alone; the built-in one must not open as well.
    EXPECT_EQ(playersOpened(), 0);
    screen->handleKeyboard(Key::Left);
    EXPECT_EQ(screen->highlightedEpisode(), 2) << "back on the episode the button belongs to";
    EXPECT_EQ(screen->otherPlayerEpisode(), -1);
}

} // namespace
