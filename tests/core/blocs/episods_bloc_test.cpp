/*
 * Checks the episode machine on small hand-written provider answers: the shapes it reads, those it
 * refuses, and the marks, resume points and selections kept on top of them. A test passes a series
 * and its details to loadEpisods, settles, then reads the state. Stored lists tie an episode to
 * its series by a joined id, 77-1 for favourites and watched ones and 77:1 for resume points, and
 * several tests write or read those texts directly.
 */
#include "bloc_test_support.h"

#include "blocs/episods_bloc.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Text that does not parse gives an empty object without an error, so a slip in a test's JSON
// shows up as missing episodes.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The title and icon matter as fallbacks: an untitled episode becomes Show-3, and a season without
// a cover takes this one. Each call makes a fresh record, so marks do not leak between loads.
ContentModelPtr show()
{
    auto series = std::make_shared<ContentModel>();
    series->id = QStringLiteral("77");
    series->title = QStringLiteral("Show");
    series->icon = QStringLiteral("http://127.0.0.1/cover.png");
    return series;
}

struct EpisodsBlocTest : ::testing::Test {
    BlocTestWorld world;
    // Declared after world, whose repositories it is given, and so destroyed before it. The
    // callback supplies the word for a season: number 2 without a name becomes Staffel 2.
    std::shared_ptr<EpisodsBloc> bloc = std::make_shared<EpisodsBloc>(world.player, world.storage, *world.contentBloc,
                                                                      [] { return QStringLiteral("Staffel"); });

    QStringList seasonTitles() const
    {
        QStringList titles;
        for (const auto &season : bloc->state().seasons)
            titles << season->title + u'/' + season->seasonNumber + u'/' + season->cover;
        return titles;
    }
    QStringList episodeTitles() const
    {
        QStringList titles;
        for (const auto &episod : bloc->state().episods)
            titles << episod->season + u':' + episod->title;
        return titles;
    }
};

TEST_F(EpisodsBlocTest, SeasonsFromAMapOfEpisodeListsInNumberOrder)
{
    // As text "10" sorts before "2", so the expected order shows that season numbers are compared
    // as numbers.
    bloc->loadEpisods(show(), json(R"({"seasons": [], "episodes": {
        "10": [{"id": "3", "season": 10, "title": "Ten"}],
        "2": [{"id": "1", "season": 2, "title": "Two A"}, {"id": "2", "season": 2, "episode_num": 3}]}})"));
    settle();
    ASSERT_EQ(bloc->state().status, EpisodsProcessStatus::LOADED);
    EXPECT_EQ(seasonTitles(),
              QStringList({"Staffel 2/2/http://127.0.0.1/cover.png", "Staffel 10/10/http://127.0.0.1/cover.png"}));
    // An episode without a title is named after its series and number.
    EXPECT_EQ(episodeTitles(), QStringList({"2:Two A", "2:Show-3", "10:Ten"}));
    EXPECT_EQ(bloc->state().episods[0]->seriesId, QStringLiteral("77"));
}

TEST_F(EpisodsBlocTest, SeasonsFromAListOfListsAndTheSeasonCatalogue)
{
    bloc->loadEpisods(show(), json(R"({
        "seasons": [{"name": "Pilot season", "season_number": 1, "cover": "http://127.0.0.1/s1.png"}],
        "episodes": [[{"id": "1", "season": "1", "title": "A"}],
                     [{"id": "2", "season": 2, "title": "B", "info": {"movie_image": "http://127.0.0.1/e2.png"}}]]})"));
    settle();
    ASSERT_EQ(bloc->state().status, EpisodsProcessStatus::LOADED);
    // Season 1 takes its name and cover from the catalogue; season 2 is not in it and is made from
    // the callback's word and the series cover.
    EXPECT_EQ(seasonTitles(),
              QStringList({"Pilot season/1/http://127.0.0.1/s1.png", "Staffel 2/2/http://127.0.0.1/cover.png"}));
    // Without info the image is the season's cover (matched on the text "1").
    EXPECT_EQ(bloc->state().episods[0]->icon.toString(), QStringLiteral("http://127.0.0.1/s1.png"));
    EXPECT_EQ(bloc->state().episods[1]->icon.toString(), QStringLiteral("http://127.0.0.1/e2.png"));
}

TEST_F(EpisodsBlocTest, MarksAndResumePointsComeFromThePlaylistLists)
{
    world.storage.saveStringData(QStringLiteral("favorite-episods"), QStringLiteral(",77-2"));
    world.storage.saveStringData(QStringLiteral("watched-episods"), QStringLiteral("77-1,"));
    // Listed in the opposite order to the episodes, so a match by position instead of id would
    // swap the two fractions. The ids below are JSON numbers and must still match this text.
    world.storage.saveStringData(QStringLiteral("continue-watch-episods"), QStringLiteral("77:2-0.42,77:1-0.10"));
    bloc->loadEpisods(show(), json(R"({"episodes": {"1": [{"id": 1, "season": 1}, {"id": 2, "season": 1}]}})"));
    settle();
    ASSERT_EQ(bloc->state().episods.size(), 2);
    const auto &first = bloc->state().episods[0];
    const auto &second = bloc->state().episods[1];
    EXPECT_TRUE(first->watched);
    EXPECT_FALSE(first->liked);
    EXPECT_DOUBLE_EQ(first->progress, 0.10);
    EXPECT_TRUE(second->liked);
    EXPECT_DOUBLE_EQ(second->progress, 0.42);
}

TEST_F(EpisodsBlocTest, MalformedDetailsFail)
{
    const char *cases[] = {
        R"({"episodes": {"special": [{"id": "1"}]}})", // a key that is no number and no known season
        R"({"episodes": [[]]})",                       // an empty inner list
        R"({"episodes": "none"})",
        R"({"episodes": {"1": [{"id": "1", "container_extension": 5}]}})", // a value of the wrong type
    };
    for (const char *details : cases) {
        bloc->loadEpisods(show(), json(details));
        settle();
        EXPECT_EQ(bloc->state().status, EpisodsProcessStatus::FAILED) << details;
        // Leaves FAILED behind, so that the next case cannot pass on the status of the one before.
        bloc->clear();
        settle();
    }
}

TEST_F(EpisodsBlocTest, M3uSeriesKeepTheirParsedLists)
{
    world.player.setAccount(ProviderAccount{.isM3uPlaylist = true});
    auto series = show();
    auto season = std::make_shared<SeasonModel>();
    auto episod = std::make_shared<EpisodModel>();
    series->seasons = std::make_shared<QList<SeasonModelPtr>>(QList<SeasonModelPtr>{season});
    series->episods = std::make_shared<QList<EpisodModelPtr>>(QList<EpisodModelPtr>{episod});
    // The details are empty, so whatever is loaded must come from the lists already on the series.
    bloc->loadEpisods(series, QJsonObject());
    settle();
    ASSERT_EQ(bloc->state().status, EpisodsProcessStatus::LOADED);
    // Shared pointers compare by address: these are the very records of the series, not copies.
    EXPECT_EQ(bloc->state().seasons, QList<SeasonModelPtr>{season});
    EXPECT_EQ(bloc->state().episods, QList<EpisodModelPtr>{episod});
}

TEST_F(EpisodsBlocTest, TheFirstLikedEpisodeMarksTheSeriesOnceAndEveryWatchMovesItFirst)
{
    bloc->loadEpisods(show(), json(R"({"episodes": {"1": [{"id": "1"}, {"id": "2"}]}})"));
    settle();

    bloc->liked(QStringLiteral("77-1"), true);
    settle();
    // Liking episode 77-1 also enters the series 77; the like of 77-2 further down must not add it
    // a second time.
    EXPECT_EQ(world.storage.getFavoriteContents(ContentsType::series), QStringList({"", "77"}));
    EXPECT_TRUE(bloc->state().episods[0]->liked);
    EXPECT_EQ(bloc->state().status, EpisodsProcessStatus::LIKED);
    bloc->liked(QStringLiteral("77-2"), true);
    settle();
    bloc->liked(QStringLiteral("77-1"), false);
    settle();
    // Unliking an episode leaves the series a favourite.
    EXPECT_EQ(world.storage.getFavoriteContents(ContentsType::series), QStringList({"", "77"}));
    // The two likes gave ,77-1,77-2 and the unlike took out the first, leaving the leading comma.
    EXPECT_EQ(world.storage.getStringData(QStringLiteral("favorite-episods")), QStringLiteral(",77-2"));

    bloc->watched(QStringLiteral("77-1"));
    settle();
    // Watched lists grow at the front, so the text is 77 and a comma, and the empty piece comes
    // last.
    EXPECT_EQ(world.storage.getWatchedContents(ContentsType::series), QStringList({"77", ""}));
    // Another series watched since; the next episode of this one brings it back to the front.
    world.contentBloc->watched(ContentsType::series, QStringLiteral("88"));
    settle();
    bloc->watched(QStringLiteral("77-2"));
    settle();
    // After 88 the list read 88,77, and watching 77-2 moves 77 to the front without doubling it.
    EXPECT_EQ(world.storage.getWatchedContents(ContentsType::series), QStringList({"77", "88", ""}));
    EXPECT_EQ(world.storage.getStringData(QStringLiteral("watched-episods")), QStringLiteral("77-2,77-1,"));
}

TEST_F(EpisodsBlocTest, AnUnknownEpisodeStopsAtTheIntermediateStatus)
{
    bloc->loadEpisods(show(), json(R"({"episodes": {"1": [{"id": "1"}]}})"));
    settle();
    // Episode 9 is not among those loaded, so no record can take the progress and WATCHED never
    // follows.
    bloc->addToContinueEpisods(QStringLiteral("77:9"), 0.5);
    settle();
    EXPECT_EQ(bloc->state().status, EpisodsProcessStatus::WATCH);
    bloc->addToContinueEpisods(QStringLiteral("77:1"), 0.5);
    settle();
    EXPECT_EQ(bloc->state().status, EpisodsProcessStatus::WATCHED);
    EXPECT_DOUBLE_EQ(bloc->state().episods[0]->progress, 0.5);
    // The unknown 77:9 was stored all the same; the newer entry stands first, with its fraction
    // written to six decimals.
    EXPECT_EQ(world.storage.getStringData(QStringLiteral("continue-watch-episods")),
              QStringLiteral("77:1-0.500000,77:9-0.500000,"));
}

TEST_F(EpisodsBlocTest, SelectionWaitsAndIgnoresTheSameIndex)
{
    QList<EpisodsProcessStatus> seen;
    bloc->listen([&seen](const EpisodsState &s) { seen << s.status; });
    // A fresh machine starts with season 0 selected and no episode, so this sends nothing.
    bloc->selectEpisod(true, 0); // already selected
    bloc->selectEpisod(false, 2);
    // The first selection has to finish before the repeat below, which is then ignored as
    // unchanged.
    settle();
    bloc->selectEpisod(false, 2);
    bloc->selectEpisod(true, 1);
    settle();
    EXPECT_EQ(seen, QList<EpisodsProcessStatus>(
                        {EpisodsProcessStatus::SELECT_EPISOD, EpisodsProcessStatus::SELECTED_EPISOD,
                         EpisodsProcessStatus::SELECT_SEASON, EpisodsProcessStatus::SELECTED_SEASON}));
    EXPECT_EQ(bloc->state().selectedSeasonIndex, 1);
    // Changing the season drops the episode selection, which was 2 until then.
    EXPECT_EQ(bloc->state().selectedEpisodIndex, -1);
}

} // namespace
