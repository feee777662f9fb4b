// What a player's marks write to the stored lists: the item that starts playing heads
// its history; leaving keeps how far it got; a movie's entry goes near its end and at it.
#include "bloc_test_support.h"

#include "blocs/episods_bloc.h"
#include "blocs/watch_recorder.h"
#include "storage/personal_lists.h"
#include "storage/storage_keys.h"

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace {

// The members depend on each other in this order: the episodes bloc takes its parts from world,
// and the recorder refers to both. An item holds a movie or an episode with the other pointer
// null; with both null it stands for a channel.
struct WatchRecorderTest : ::testing::Test {
    BlocTestWorld world;
    std::shared_ptr<EpisodsBloc> episodes =
        std::make_shared<EpisodsBloc>(world.player, world.storage, *world.contentBloc, [] { return QString(); });
    WatchRecorder recorder{*world.contentBloc, *episodes};
    WatchRecorder::Item movie{std::make_shared<ContentModel>(), nullptr};
    WatchRecorder::Item episode{nullptr, std::make_shared<EpisodModel>()};

    void SetUp() override
    {
        movie.movie->id = QStringLiteral("m1");
        episode.episode->id = QStringLiteral("e1");
        episode.episode->seriesId = QStringLiteral("s1");
    }

    // An empty list gives an empty string, so an expected "" means that the only entry was
    // removed.
    QString first(QLatin1String list) const { return world.storage.getListData(list).value(0); }
};

TEST_F(WatchRecorderTest, AnItemThatStartsHeadsItsHistory)
{
    // m1 starts in second place, so finding it first shows that an item already in the history
    // moves to the front.
    world.storage.saveListData(StorageKeys::watchedMovies, {QStringLiteral("m0"), QStringLiteral("m1")});
    recorder.started(movie);
    recorder.started(episode);
    recorder.started({}); // a channel: the live TV screen records it
    settle();
    EXPECT_EQ(first(StorageKeys::watchedMovies), QStringLiteral("m1"));
    // The history joins series and episode with a dash, while the continue list below uses a
    // colon: "s1-e1" against "s1:e1".
    EXPECT_EQ(first(StorageKeys::watchedEpisods), QStringLiteral("s1-e1"));
    EXPECT_EQ(first(StorageKeys::watchedChannels), QString());
}

TEST_F(WatchRecorderTest, ContinueWatchingWhenLeftAndNearTheEnd)
{
    // The entries start at 0.4 and a save at 600 of 3600 s gives about 0.17, so an untouched, a
    // rewritten and a removed entry can be told apart.
    const QString movieBefore = PersonalLists::continueEntry(QStringLiteral("m1"), 0.4);
    const QString episodeBefore = PersonalLists::continueEntry(QStringLiteral("s1:e1"), 0.4);
    const QString movieSaved = PersonalLists::continueEntry(QStringLiteral("m1"), 600.0 / 3600);
    const QString episodeSaved = PersonalLists::continueEntry(QStringLiteral("s1:e1"), 600.0 / 3600);
    // Leaving at 8 s changes nothing. At 3580 of 3600 s, 20 s remain: the movie's entry goes, but
    // an episode's stays as it was. While playing, the same point removes the movie's entry, yet
    // at 3596 s nothing is written, so that mark works in a stretch near the end and not up to the
    // last second. Reaching the end removes the movie's entry again.
    const struct {
        const char *what;
        std::function<void()> act;
        QString movies;
        QString episodes;
    } cases[] = {
        {"a movie left after 10 min", [&] { recorder.left(movie, 600s, 3600s); }, movieSaved, episodeBefore},
        {"an episode left after 10 min", [&] { recorder.left(episode, 600s, 3600s); }, movieBefore, episodeSaved},
        {"a movie left in its first 10 s", [&] { recorder.left(movie, 8s, 3600s); }, movieBefore, episodeBefore},
        {"a movie left 20 s before its end", [&] { recorder.left(movie, 3580s, 3600s); }, "", episodeBefore},
        {"an episode left 20 s before its end", [&] { recorder.left(episode, 3580s, 3600s); }, movieBefore,
         episodeBefore},
        {"a movie playing 20 s before its end", [&] { recorder.playing(movie, 3580s, 3600s); }, "", episodeBefore},
        {"a movie playing 4 s before its end", [&] { recorder.playing(movie, 3596s, 3600s); }, movieBefore,
         episodeBefore},
        {"an episode playing 20 s before its end", [&] { recorder.playing(episode, 3580s, 3600s); }, movieBefore,
         episodeBefore},
        {"a movie at its end", [&] { recorder.ended(movie); }, "", episodeBefore},
        {"an episode at its end", [&] { recorder.ended(episode); }, movieBefore, episodeBefore},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both lists are filled anew each round, because some marks empty one of them.
        world.storage.saveListData(StorageKeys::continueWatchMovies, {movieBefore});
        world.storage.saveListData(StorageKeys::continueWatchEpisods, {episodeBefore});
        c.act();
        settle();
        // Both lists are compared in every case, so a mark for a movie that touches the episodes,
        // or the reverse, fails too.
        EXPECT_EQ(first(StorageKeys::continueWatchMovies), c.movies);
        EXPECT_EQ(first(StorageKeys::continueWatchEpisods), c.episodes);
    }
}

} // namespace
