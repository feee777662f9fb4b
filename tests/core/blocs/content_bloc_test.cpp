/*
 * Drives the content machine over real repositories and a temporary store, with playlists and an
 * account served by local servers. A test sends events, lets the event loop run, then compares the
 * state, the records it points to and the comma-separated texts in the store. Handlers finish
 * asynchronously, so a check made before settling may read an intermediate status. Covered are
 * loading, searching, marks and resume points, history, selection and a restart on the same data
 * directory.
 */
#include "bloc_test_support.h"

#include "runtime/app_config.h"
#include "records/content_lists.h"
#include "records/virtual_categories.h"
#include "playback/watch_progress.h"
#include "repositories/simdjson_input.h"
#include "storage/personal_lists.h"
#include "support/provider_fixture.h"
#include "support/static_http_server.h"

#include <QThreadPool>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Two channels in News, a movie in Films, an empty-named series episode list,
// and nothing else: every provider category here has items.
const char *kPlaylist = "#EXTM3U\n"
                        "#EXTINF:-1 tvg-name=\"One\" group-title=\"News\",One\n"
                        "http://127.0.0.1:9/live/a.ts\n"
                        "#EXTINF:-1 tvg-name=\"Two\" group-title=\"News\",Two\n"
                        "http://127.0.0.1:9/live/b.ts\n"
                        "#EXTINF:-1 tvg-name=\"Film\" group-title=\"Films\",Film\n"
                        "http://127.0.0.1:9/movie/u/p/1.mp4\n"
                        "#EXTINF:-1 tvg-name=\"Show S01 E01\" group-title=\"Shows\",Show S01 E01\n"
                        "http://127.0.0.1:9/series/u/p/2.mp4\n";

struct ContentBlocTest : ::testing::Test {
    BlocTestWorld world;
    // A reference into world, which must therefore be declared first.
    ContentBloc &bloc = *world.contentBloc;
    // The statuses delivered since the listener was added or the list was last cleared; emissions
    // equal to the state before them do not appear.
    QList<ContentProcessStatus> seen;
    StaticHttpServer playlistServer;

    void SetUp() override
    {
        bloc.listen([this](const ContentState &s) { seen << s.status; });
    }

    // Serves the text over HTTP, loads it and empties seen, so that a test finds there only what
    // its own events cause. A failed ASSERT leaves this helper but not the calling test, which
    // then goes on with whatever state there is.
    void loadPlaylist(const char *text = kPlaylist)
    {
        playlistServer.set(QStringLiteral("/playlist.m3u"), {200, text, {}});
        bloc.loadContents(playlistServer.baseUrl() + QStringLiteral("/playlist.m3u"));
        settle(200ms);
        ASSERT_EQ(bloc.state().status, ContentProcessStatus::LOADED);
        seen.clear();
    }

    // Looked up in the current state on each call, so it follows a reload. An index outside the
    // list gives a null pointer, so callers that dereference the result need a loaded playlist.
    ContentModelPtr movie() const { return bloc.state().movies.value(0); }
    ChannelModelPtr channel(int i) const { return bloc.state().channels.value(i); }
};

QStringList ids(const QList<CategoryModelPtr> &categories)
{
    QStringList out;
    for (const auto &c : categories)
        out << c->id;
    return out;
}

TEST_F(ContentBlocTest, LoadsAnM3uPlaylistIntoSixLists)
{
    // The failing load comes first on the same machine, so that the good load after it has a
    // failure to clear.
    bloc.loadContents(QStringLiteral("file:///nonexistent/list.m3u"));
    settle(100ms);
    // An unreadable playlist is a failure that says why, not an empty catalogue.
    EXPECT_EQ(bloc.state().status, ContentProcessStatus::FAILED);
    ASSERT_TRUE(bloc.state().loadFailure.has_value());
    EXPECT_EQ(bloc.state().loadFailure->kind, LoadFailure::Kind::NotFound);
    EXPECT_TRUE(bloc.state().channels.isEmpty());

    loadPlaylist();
    EXPECT_FALSE(bloc.state().loadFailure.has_value()) << "a load that went well clears it";
    EXPECT_EQ(bloc.state().channels.size(), 2);
    EXPECT_EQ(bloc.state().movies.size(), 1);
    // The entry titled Show S01 E01 becomes a series instead of a second film.
    EXPECT_EQ(bloc.state().series.size(), 1);
    // The virtual categories stand first, in a fixed order, and the playlist's own groups follow.
    EXPECT_EQ(ids(bloc.state().channelCategories), QStringList({"recent", "all", "favorites", "News"}));
    EXPECT_EQ(ids(bloc.state().movieCategories), QStringList({"continue-watching", "all", "favorites", "Films"}));
}

TEST_F(ContentBlocTest, ClearingOrReloadingFreesTheOldRecords)
{
    // Records must go both when the catalogue is cleared and when another load replaces it. The
    // std::function wrappers give the two lambdas one type, which the braced list needs.
    for (const auto &drop : {std::function<void()>([&] { bloc.clear(); }), std::function<void()>([&] {
                                 bloc.loadContents(QStringLiteral("file:///nonexistent.m3u"));
                             })}) {
        loadPlaylist();
        // Weak pointers, since a shared one held by the test would itself keep the record alive;
        // the temporary that movie() returns is gone after this statement.
        std::weak_ptr<ContentModel> film = movie();
        std::weak_ptr<ChannelModel> one = channel(0);
        ASSERT_FALSE(film.expired());
        drop();
        // Waiting for the pool does not turn the event loop, so the old records have to be freed
        // by the call itself or by work on the pool, not by some later step of the load.
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_TRUE(film.expired());
        EXPECT_TRUE(one.expired());
        // Lets the load started by the second drop run to its end before the fixture is torn down.
        settle(100ms);
    }
}

TEST_F(ContentBlocTest, LoadsAnXtreamAccountAndDropsEmptyCategories)
{
    ProviderFixture provider({"--live", "30", "--movies", "20", "--series", "6"});
    QString error;
    ASSERT_TRUE(provider.start(&error)) << error.toStdString();
    // The load below names no playlist address, so its lists come from this account.
    world.content.setAccount(
        ProviderAccount{.apiUrl = provider.baseUrl() + QStringLiteral("/player_api.php?username=demo&password=demo")});

    bloc.loadContents();
    // Polls for at most 100 x 50 ms, about five seconds, and stops as soon as the lists are in;
    // the ASSERT after it reports a load that took longer.
    for (int i = 0; i < 100 && bloc.state().status != ContentProcessStatus::LOADED; ++i)
        settle(50ms);
    ASSERT_EQ(bloc.state().status, ContentProcessStatus::LOADED);
    EXPECT_EQ(bloc.state().channels.size(), 30);
    EXPECT_EQ(bloc.state().movies.size(), 20);
    EXPECT_EQ(bloc.state().series.size(), 6);
    EXPECT_EQ(seen.first(), ContentProcessStatus::LOADING);
    // Every provider category left holds an item; the virtual ones stay.
    for (const auto &category : bloc.state().channelCategories) {
        // A provider category without a channel would fail here, as would a virtual one that
        // isVirtual does not know.
        const bool used = std::any_of(bloc.state().channels.begin(), bloc.state().channels.end(),
                                      [&](const ChannelModelPtr &c) { return c->categoryId == category->id; });
        EXPECT_TRUE(used || VirtualCategories::isVirtual(category->id)) << category->id.toStdString();
    }
    EXPECT_EQ(bloc.state().channelCategories.first()->id, QStringLiteral("recent"));
    // The parser kept between the lists (buffers some six times the biggest list) is let go.
    EXPECT_EQ(SimdjsonParserLease::takeKept(), nullptr);
}

TEST_F(ContentBlocTest, SearchAndTheClosingClearSearchSequence)
{
    // Both selections are made so that the reset has something to bring back to -1: true selects a
    // category, false a channel.
    bloc.selectChannel(true, 2);
    bloc.selectChannel(false, 4);
    bloc.searchTitle(QStringLiteral("news"));
    settle();
    EXPECT_EQ(bloc.state().searchTitle, QStringLiteral("news"));
    EXPECT_EQ(bloc.state().status, ContentProcessStatus::SEARCHED);

    // The browsers close with a refresh and then a reset; the reset lands last.
    bloc.clearSearch(false);
    bloc.clearSearch(true);
    settle();
    // Qt holds a null and an empty string to be equal, so either one passes.
    EXPECT_EQ(bloc.state().searchTitle, QString());
    EXPECT_EQ(bloc.state().selectedChannelCategoryIndex, -1);
    EXPECT_EQ(bloc.state().selectedChannelIndex, -1);
}

TEST_F(ContentBlocTest, LikeWatchAndResumeOnPresentAndAbsentIds)
{
    loadPlaylist();
    const QString movieId = movie()->id;

    bloc.liked(ContentsType::movie, movieId, true);
    settle();
    EXPECT_EQ(bloc.state().status, ContentProcessStatus::LIKED);
    EXPECT_TRUE(movie()->liked);
    // A new favourite is added after a comma, even to an empty list: the stored text is a comma
    // and the id, which splits into an empty piece and the id.
    EXPECT_EQ(world.storage.getFavoriteContents(ContentsType::movie), QStringList({"", movieId}));

    bloc.liked(ContentsType::movie, QStringLiteral("absent"), true);
    settle();
    // LIKE is the intermediate status; LIKED follows only when the id is found in the catalogue,
    // so an absent one stops here.
    EXPECT_EQ(bloc.state().status, ContentProcessStatus::LIKE);
    bloc.liked(ContentsType::episod, QStringLiteral("x-1"), true);
    settle();
    EXPECT_EQ(bloc.state().status, ContentProcessStatus::LIKE);
    // The mark reaches the store although this machine found no record for the episode: storing
    // does not depend on the lookup.
    EXPECT_EQ(world.storage.getStringData(QStringLiteral("favorite-episods")), QStringLiteral(",x-1"));

    bloc.watched(ContentsType::channel, channel(1)->id);
    settle();
    EXPECT_EQ(bloc.state().status, ContentProcessStatus::WATCHED);
    EXPECT_TRUE(channel(1)->watched);
    bloc.watched(ContentsType::channel, QStringLiteral("absent"));
    settle();
    // The same pattern as for likes: WATCH without a record, WATCHED with one.
    EXPECT_EQ(bloc.state().status, ContentProcessStatus::WATCH);

    bloc.addToContinueMovies(movieId, 0.25);
    settle();
    EXPECT_EQ(bloc.state().status, ContentProcessStatus::WATCHED);
    EXPECT_DOUBLE_EQ(movie()->progress, 0.25);
    bloc.removeFromContinueMovies(movieId);
    settle();
    EXPECT_DOUBLE_EQ(movie()->progress, 0.0);
    // Taking out the last entry leaves an empty text, with no separator behind.
    EXPECT_EQ(world.storage.getStringData(QStringLiteral("continue-watch-movies")), QString());
}

TEST_F(ContentBlocTest, ClearingHistoryForEachKind)
{
    loadPlaylist();
    const QString movieId = movie()->id;
    const QString seriesId = bloc.state().series.value(0)->id;
    const QString channelId = channel(0)->id;
    // Each list that is cleared also holds a foreign entry where one is needed to show that only
    // the named id goes: the film's id and 9 become just 9, and the trailing comma stays.
    world.storage.saveStringData(QStringLiteral("watched-movies"), movieId + QStringLiteral(",9,"));
    world.storage.saveStringData(QStringLiteral("continue-watch-movies"), movieId + QStringLiteral("-0.30,9-0.40"));
    world.storage.saveStringData(QStringLiteral("watched-series"), seriesId + u',');
    world.storage.saveStringData(QStringLiteral("watched-episods"), seriesId + QStringLiteral("-5,other-6"));
    world.storage.saveStringData(QStringLiteral("continue-watch-episods"), seriesId + QStringLiteral(":5-0.50"));
    world.storage.saveStringData(QStringLiteral("watched-channels"), channelId + QStringLiteral(",3"));
    // Writing to the store directly does not touch the loaded records, so they are marked by hand
    // to match it; otherwise the checks that clearing resets them would prove nothing.
    movie()->watched = true;
    movie()->progress = 0.3;
    channel(0)->watched = true;

    bloc.clearLocalContent(ContentsType::movie, {movieId});
    settle();
    EXPECT_EQ(bloc.state().status, ContentProcessStatus::CLEARED);
    EXPECT_EQ(world.storage.getStringData(QStringLiteral("watched-movies")), QStringLiteral("9,"));
    EXPECT_EQ(world.storage.getStringData(QStringLiteral("continue-watch-movies")), QStringLiteral("9-0.40"));
    EXPECT_FALSE(movie()->watched);
    EXPECT_DOUBLE_EQ(movie()->progress, 0.0);

    bloc.clearLocalContent(ContentsType::series, {seriesId});
    settle();
    EXPECT_EQ(world.storage.getStringData(QStringLiteral("watched-series")), QString());
    // Clearing a series also takes its episodes out of the watched list, here the entry ending in
    // -5, and leaves those of other series.
    EXPECT_EQ(world.storage.getStringData(QStringLiteral("watched-episods")), QStringLiteral("other-6"));
    // Resume points of episodes stay.
    EXPECT_EQ(world.storage.getStringData(QStringLiteral("continue-watch-episods")),
              seriesId + QStringLiteral(":5-0.50"));

    bloc.clearLocalContent(ContentsType::channel, {channelId});
    settle();
    EXPECT_EQ(world.storage.getStringData(QStringLiteral("watched-channels")), QStringLiteral("3"));
    EXPECT_FALSE(channel(0)->watched);
}

// The film of an M3U playlist left at 40 % of its two hours, and an episode at a third:
// after a restart (a new store, new repositories and a new machine on the same data
// directory) the same playlist loads with both resume points, the film is in "Resume
// to Watch" and the player offers to resume within 2 s of where it was left. An entry
// of an item the playlist no longer holds shows nowhere.
TEST(ContentBlocRestart, AnM3uPlaylistResumesWhereItWasLeft)
{
    QTemporaryDir data;
    StaticHttpServer server;
    server.set(QStringLiteral("/playlist.m3u"), {200, kPlaylist, {}});
    const QString url = server.baseUrl() + QStringLiteral("/playlist.m3u");
    // Waits up to 50 x 20 ms for the load and returns the outcome instead of asserting, so that
    // the caller's ASSERT can end the test itself.
    const auto loaded = [&url](BlocTestRun &run) {
        run.contentBloc->loadContents(url);
        for (int i = 0; i < 50 && run.contentBloc->state().status != ContentProcessStatus::LOADED; ++i)
            settle(20ms);
        return run.contentBloc->state().status == ContentProcessStatus::LOADED;
    };
    constexpr qint64 film = 2 * 3600;
    // In seconds, like the film's 7200: 2880 / 7200 is the fraction 0.4 expected after the
    // restart.
    constexpr qint64 leftAt = 2880;
    QString movieId;
    QString episodeContinueId;
    {
        // Destroyed with this scope, so the second run knows only what reached the data directory.
        BlocTestRun first(data.path());
        ASSERT_TRUE(loaded(first));
        const ContentModelPtr series = first.contentBloc->state().series.value(0);
        ASSERT_TRUE(series && !series->episods->isEmpty());
        movieId = first.contentBloc->state().movies.value(0)->id;
        episodeContinueId = PersonalLists::episodeContinueId(series->id, series->episods->first()->id);
        const auto leaving = WatchProgress::onLeave(leftAt, film, true);
        ASSERT_EQ(leaving.kind, WatchProgress::LeaveDecision::Save);
        first.contentBloc->addToContinueMovies(QStringLiteral("0123456789abcdef"), 0.7); // gone by now
        // Lets this entry be stored before the next call changes the same list.
        settle();
        first.contentBloc->addToContinueMovies(movieId, leaving.fraction);
        // Saved through the repository, without the episode machine; the id joins series and
        // episode and must come out the same when the playlist is parsed again.
        QCoro::waitFor(first.player.saveToContinueWatching(ContentsType::episod, episodeContinueId, 1.0 / 3));
        settle();
    }

    BlocTestRun second(data.path());
    ASSERT_TRUE(loaded(second));
    const ContentState &state = second.contentBloc->state();
    const ContentModelPtr movie = state.movies.value(0);
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->id, movieId);
    EXPECT_NEAR(movie->progress, 0.4, 1e-6);
    EXPECT_TRUE(WatchProgress::asksToResume(movie->progress, 2));
    // 0.4 of 7200 s is 2880 s again; the two seconds leave room for rounding of the stored
    // fraction.
    EXPECT_LE(std::abs(WatchProgress::resumePoint(film, movie->progress) - leftAt), 2);
    const EpisodModelPtr episode = state.series.value(0)->episods->first();
    // A third has no exact decimal text: kept to six places it is 0.333333, which is within the
    // tolerance.
    EXPECT_NEAR(episode->progress, 1.0 / 3, 1e-6);

    ContentLists::Input resume;
    resume.categories = state.movieCategories;
    resume.items = state.movies;
    // Index 0 is the virtual category of films to resume, the first in the movie categories.
    resume.categoryIndex = 0;
    const ContentLists::Lists lists = ContentLists::compute(resume);
    ASSERT_TRUE(lists.current);
    EXPECT_EQ(lists.current->id, VirtualCategories::continueWatching);
    // Two films were stored, but the id that is not in the playlist matches no item and drops out.
    ASSERT_EQ(lists.items.size(), 1);
    EXPECT_EQ(lists.items[0], movie);
}

TEST_F(ContentBlocTest, SelectionAndProgrammeEvents)
{
    // No playlist is loaded here: the machine keeps the indexes as given, without checking them
    // against its lists.
    bloc.selectChannel(true, 1);
    bloc.selectChannel(true, 1); // unchanged: nothing
    bloc.selectChannel(false, 3);
    bloc.selectChannel(false, 3);
    auto programme = std::make_shared<ProgramModel>();
    bloc.updatePrograms({programme});
    bloc.selectProgram(0);
    bloc.selectProgram(0); // delivered again through its intermediate status
    settle();
    // Eight statuses from seven calls: one for each of the two changed selections, none for their
    // repeats, two for the programme update and two for each selectProgram. The repeated programme
    // gets through because SELECT_PROGRAM differs from the SELECTED_PROGRAM before it.
    EXPECT_EQ(seen, QList<ContentProcessStatus>(
                        {ContentProcessStatus::SELECTED_CATEGORY, ContentProcessStatus::SELECTED_CONTENT,
                         ContentProcessStatus::UPDATE_PROGRAMS, ContentProcessStatus::UPDATED_PROGRAMS,
                         ContentProcessStatus::SELECT_PROGRAM, ContentProcessStatus::SELECTED_PROGRAM,
                         ContentProcessStatus::SELECT_PROGRAM, ContentProcessStatus::SELECTED_PROGRAM}));
    EXPECT_EQ(bloc.state().selectedProgramIndex, 0);
    EXPECT_EQ(bloc.state().programs->value(0), programme);

    // Clearing the catalogue keeps the live selection.
    bloc.clear();
    settle();
    EXPECT_EQ(bloc.state().status, ContentProcessStatus::INIT);
    EXPECT_EQ(bloc.state().selectedChannelCategoryIndex, 1);
    EXPECT_EQ(bloc.state().selectedChannelIndex, 3);
}

} // namespace
