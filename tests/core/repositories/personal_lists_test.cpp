/*
 * Drives PlayerRepository against a StorageRepository in a temporary directory and checks the
 * exact comma-separated text it leaves under keys such as "favorite-movies" and
 * "continue-watch-episods". What playback writes there is then read back through PersonalMarks and
 * CatalogueMarks, so the tests hold the writing and the reading side to one format. The fixture
 * opens a data storage before each of its tests, and a separate test shows that writes return
 * false without that step. Plain tests cover the helpers that build and split entries, and two
 * checks of UtilRepository close the file.
 */
#include "playback/watch_progress.h"
#include "repositories/m3u_parser.h"
#include "repositories/player_repository.h"
#include "repositories/util_repository.h"
#include "storage/personal_lists.h"
#include "storage/storage_repository.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// GoogleTest builds a new fixture for each test, so no list carries over from one test to the
// next.
struct PersonalListsTest : ::testing::Test {
    // Declared first because members are built in order and destroyed in reverse: the directory
    // exists before storage takes its path and is deleted only after player and storage are gone.
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    PlayerRepository player{storage};

    // waitFor blocks until the coroutine has finished, so the storage is open before the test body
    // makes its first write.
    void SetUp() override { QCoro::waitFor(storage.initDataStroage(QStringLiteral("1"))); }
};

TEST_F(PersonalListsTest, LikingTogglesWithTheEmptyItemKept)
{
    EXPECT_TRUE(QCoro::waitFor(player.liked(ContentsType::movie, QStringLiteral("12"))));
    // A new favorite goes to the end, behind the empty item of an empty list. The text ",12"
    // therefore reads back as two items, "" and "12", and code that walks favorites has to expect
    // the empty one.
    EXPECT_EQ(storage.getStringData(QStringLiteral("favorite-movies")), QStringLiteral(",12"));
    EXPECT_EQ(storage.getFavoriteContents(ContentsType::movie), QStringList({QString(), QStringLiteral("12")}));
    EXPECT_TRUE(QCoro::waitFor(player.liked(ContentsType::movie, QStringLiteral("12"))));
    // Qt treats a null and an empty QString as equal, so this holds whether the key is gone or its
    // value is empty.
    EXPECT_EQ(storage.getStringData(QStringLiteral("favorite-movies")), QString());
    // Empty text must give an empty list here, not a list with one empty item.
    EXPECT_TRUE(storage.getFavoriteContents(ContentsType::movie).isEmpty());
}

TEST_F(PersonalListsTest, EachKindWritesItsOwnList)
{
    // The keys are written out as literals because they name data already on disk: a changed
    // spelling, even of "episods", would cut users off from their stored lists.
    const struct {
        ContentsType kind;
        const char *favorite;
        const char *watched;
    } cases[] = {
        {ContentsType::movie, "favorite-movies", "watched-movies"},
        {ContentsType::episod, "favorite-episods", "watched-episods"},
        {ContentsType::series, "favorite-series", "watched-series"},
        {ContentsType::channel, "favorite-channels", "watched-channels"},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(QCoro::waitFor(player.liked(c.kind, QStringLiteral("5"))));
        EXPECT_TRUE(QCoro::waitFor(player.watched(c.kind, QStringLiteral("5"))));
        // The side of the comma shows the order of each list: favorites append, giving ",5", while
        // history puts the newest in front, giving "5,".
        EXPECT_EQ(storage.getStringData(QString::fromLatin1(c.favorite)), QStringLiteral(",5")) << c.favorite;
        EXPECT_EQ(storage.getStringData(QString::fromLatin1(c.watched)), QStringLiteral("5,")) << c.watched;
    }
    // These kinds have no personal list, so the call reports false.
    for (ContentsType other : {ContentsType::program, ContentsType::file, ContentsType::m3u, ContentsType::none}) {
        EXPECT_FALSE(QCoro::waitFor(player.liked(other, QStringLiteral("5"))));
        EXPECT_FALSE(QCoro::waitFor(player.watched(other, QStringLiteral("5"))));
    }
}

TEST_F(PersonalListsTest, WatchingAgainMovesTheItemToTheFront)
{
    for (const char *id : {"1", "2", "3", "1"})
        EXPECT_TRUE(QCoro::waitFor(player.watched(ContentsType::movie, QString::fromLatin1(id))));
    // Step by step the text is "1,", "2,1,", "3,2,1," and then "1,3,2,": the old 1 is taken out
    // before the new one goes in front, and the empty item stays last.
    EXPECT_EQ(storage.getStringData(QStringLiteral("watched-movies")), QStringLiteral("1,3,2,"));
    EXPECT_TRUE(QCoro::waitFor(player.watched(ContentsType::movie, QStringLiteral("1"))));
    EXPECT_EQ(storage.getStringData(QStringLiteral("watched-movies")), QStringLiteral("1,3,2,"));
    // Should an id stand twice in a history, it ends up once, in front.
    storage.saveStringData(QStringLiteral("watched-channels"), QStringLiteral("4,5,6,5"));
    // Both 5s of "4,5,6,5" have to go before one is put in front; removing just the first match
    // would leave "5,4,6,5".
    EXPECT_TRUE(QCoro::waitFor(player.watched(ContentsType::channel, QStringLiteral("5"))));
    EXPECT_EQ(storage.getWatchedContents(ContentsType::channel), QStringList({"5", "4", "6"}));
}

TEST_F(PersonalListsTest, ContinueWatchingMovesTheEntryToTheFront)
{
    storage.saveStringData(QStringLiteral("continue-watch-movies"), QStringLiteral("7-0.20,9-0.80"));
    EXPECT_TRUE(QCoro::waitFor(player.saveToContinueWatching(ContentsType::movie, QStringLiteral("7"), 0.5)));
    // The entry is found by its id, not by its whole text, so "7-0.20" is replaced although the
    // progress differs. The entry of 9 keeps its two decimals, since untouched entries are not
    // rewritten.
    EXPECT_EQ(storage.getStringData(QStringLiteral("continue-watch-movies")), QStringLiteral("7-0.500000,9-0.80"));

    // Removing an id that has no entry counts as success and leaves the text as it was.
    EXPECT_TRUE(QCoro::waitFor(player.removeFromContinueWatching(QStringLiteral("3"))));
    EXPECT_EQ(storage.getStringData(QStringLiteral("continue-watch-movies")), QStringLiteral("7-0.500000,9-0.80"));
    EXPECT_TRUE(QCoro::waitFor(player.removeFromContinueWatching(QStringLiteral("9"))));
    EXPECT_EQ(storage.getStringData(QStringLiteral("continue-watch-movies")), QStringLiteral("7-0.500000"));
}

TEST_F(PersonalListsTest, EpisodesKeepTheirOwnContinueList)
{
    // The continue id joins series and episode with ":" because "-" already separates the id from
    // the progress.
    EXPECT_TRUE(QCoro::waitFor(player.saveToContinueWatching(ContentsType::episod, QStringLiteral("4:40"), 0.333)));
    EXPECT_TRUE(QCoro::waitFor(player.saveToContinueWatching(ContentsType::episod, QStringLiteral("4:40"), 1.0)));
    // The second save replaces the first, and a progress of 1.0 is stored like any other: saving
    // does not drop a finished item.
    EXPECT_EQ(storage.getStringData(QStringLiteral("continue-watch-episods")), QStringLiteral("4:40-1.000000,"));
    EXPECT_EQ(storage.getStringData(QStringLiteral("continue-watch-movies")), QString());
}

// What playback writes is what the next catalogue load reads back as marks.
TEST_F(PersonalListsTest, MarksReadBackWhatPlaybackWrote)
{
    // An episode has two key forms: this one for favorites and history, and the continue id for
    // progress. Looking up one form in a list that holds the other finds nothing.
    const QString episode = PersonalLists::episodeKey(QStringLiteral("4"), QStringLiteral("40"));
    const QString continueId = PersonalLists::episodeContinueId(QStringLiteral("4"), QStringLiteral("40"));
    QCoro::waitFor(player.liked(ContentsType::episod, episode));
    QCoro::waitFor(player.watched(ContentsType::movie, QStringLiteral("7")));
    QCoro::waitFor(player.saveToContinueWatching(ContentsType::movie, QStringLiteral("7"), 0.5));
    QCoro::waitFor(player.saveToContinueWatching(ContentsType::episod, continueId, 0.25));
    // An older entry of movie 9 behind its newer one, and a damaged one.
    storage.saveStringData(QStringLiteral("continue-watch-movies"),
                           storage.getStringData(QStringLiteral("continue-watch-movies")) + ",9-0.80,9-0.10,8-x");

    const PersonalMarks movies = PersonalMarks::read(storage, ContentsType::movie);
    EXPECT_TRUE(movies.watched.contains(QStringLiteral("7")));
    EXPECT_EQ(movies.progress.value(QStringLiteral("7")), 0.5);
    // The first entry of an id wins, because the newest stands in front; letting later ones
    // overwrite it would give 0.1.
    EXPECT_EQ(movies.progress.value(QStringLiteral("9")), 0.8);
    // The default of -1.0 tells a missing entry from an unreadable one: 8 is present, with
    // progress 0.0.
    EXPECT_EQ(movies.progress.value(QStringLiteral("8"), -1.0), 0.0);
    const PersonalMarks episods = PersonalMarks::read(storage, ContentsType::episod);
    EXPECT_TRUE(episods.favorites.contains(episode));
    EXPECT_EQ(episods.progress.value(continueId), 0.25);
    // Progress belongs to episodes and movies; a series as a whole has none.
    EXPECT_TRUE(PersonalMarks::read(storage, ContentsType::series).progress.isEmpty());
}

// Left at any second of a two-hour film, written and read back: the resume point is
// within 2 s of it. The two-decimal entries of earlier versions still read.
TEST_F(PersonalListsTest, ProgressKeepsItsPrecisionAndOldEntriesStillRead)
{
    constexpr qint64 film = 2 * 3600;
    qint64 worst = 0;
    // The bounds leave out the first seconds and the last half minute, so that each position tried
    // is one onLeave answers with Save.
    for (qint64 left = 11; left < film - 30; left += 13) {
        const auto decision = WatchProgress::onLeave(left, film, true);
        ASSERT_EQ(decision.kind, WatchProgress::LeaveDecision::Save);
        QCoro::waitFor(player.saveToContinueWatching(ContentsType::movie, QStringLiteral("7"), decision.fraction));
        const double read = PersonalMarks::read(storage, ContentsType::movie).progress.value(QStringLiteral("7"));
        worst = std::max(worst, std::abs(WatchProgress::resumePoint(film, read) - left));
    }
    // Six decimals make this possible: one step of the last digit is 0.0072 s of 7200 s, whereas
    // with two decimals a step would be 72 s.
    EXPECT_LE(worst, 2);

    storage.saveStringData(QStringLiteral("continue-watch-movies"), QStringLiteral("7-0.37,9-0.4012345"));
    const PersonalMarks old = PersonalMarks::read(storage, ContentsType::movie);
    EXPECT_DOUBLE_EQ(old.progress.value(QStringLiteral("7")), 0.37);
    EXPECT_DOUBLE_EQ(old.progress.value(QStringLiteral("9")), 0.4012345);
}

// Whatever a player hands in, the entry keeps its one "-": no sign, no exponent.
TEST(PersonalListEntries, ProgressTextStaysAPlainFraction)
{
    // The text must be fixed-point: 1e-9 in exponent form would bring in a second "-" and spoil
    // the split. Values below 0 become 0 and those above 1 become 1, but infinity goes to 0 like
    // NaN, not to 1.
    const struct {
        double progress;
        const char *entry;
    } cases[] = {
        {0.4, "5-0.400000"}, {1e-9, "5-0.000000"},         {-0.25, "5-0.000000"},
        {1.5, "5-1.000000"}, {std::nan(""), "5-0.000000"}, {std::numeric_limits<double>::infinity(), "5-0.000000"},
    };
    for (const auto &c : cases) {
        const QString entry = PersonalLists::continueEntry(QStringLiteral("5"), c.progress);
        EXPECT_EQ(entry, QString::fromLatin1(c.entry)) << c.progress;
        EXPECT_EQ(PersonalLists::idOf(entry), QStringLiteral("5"));
    }
}

// Entries of items the provider no longer lists would otherwise stay for good: the list
// keeps the newest ones.
TEST_F(PersonalListsTest, ContinueWatchingKeepsTheNewestEntries)
{
    const qsizetype limit = PersonalLists::kContinueWatchingLimit;
    // Saves 20 entries more than the list may hold, so s:0 to s:19 have to fall off the end.
    for (qsizetype i = 0; i < limit + 20; ++i)
        QCoro::waitFor(player.saveToContinueWatching(ContentsType::episod, QStringLiteral("s:%1").arg(i), 0.5));
    const QStringList kept = storage.getListData(QStringLiteral("continue-watch-episods"));
    // An assertion rather than an expectation, because first() and last() below need a list that
    // is not empty.
    ASSERT_EQ(kept.size(), limit);
    EXPECT_EQ(PersonalLists::idOf(kept.first()), QStringLiteral("s:%1").arg(limit + 19));
    // With the newest at index limit + 19 and limit entries kept, the oldest survivor is 20.
    EXPECT_EQ(PersonalLists::idOf(kept.last()), QStringLiteral("s:20"));
}

// M3U ids are digests and escaped titles: they come back from every entry form.
TEST_F(PersonalListsTest, M3uIdsSurviveTheEntryForms)
{
    // The titles hold "-", "," and ":" on purpose, the very characters that separate ids, entries
    // and progress in the stored lists.
    const QByteArray playlist = "#EXTM3U\n"
                                "#EXTINF:-1 tvg-name=\"Film - Part 2\" group-title=\"Films\",x\n"
                                "http://127.0.0.1:9/movie/u/p/1.mp4\n"
                                "#EXTINF:-1 tvg-name=\"EN: Show, Part-2 S01 E01\" group-title=\"Shows\",x\n"
                                "http://127.0.0.1:9/series/u/p/2.mp4\n";
    // The first parse runs without marks and only supplies the ids that the saves below use.
    const CatalogueLists first = M3uParser::parse(playlist, {});
    ASSERT_EQ(first.movies.size(), 1);
    ASSERT_EQ(first.series.size(), 1);
    const QString movie = first.movies[0]->id;
    const QString series = first.series[0]->id;
    const QString episode = first.series[0]->episods->at(0)->id;
    // An id with one of these characters would be cut in the wrong place when its entry is read
    // back.
    for (const QString &id : {movie, series, episode})
        EXPECT_FALSE(id.contains(u'-') || id.contains(u',') || id.contains(u':')) << id.toStdString();

    QCoro::waitFor(player.saveToContinueWatching(ContentsType::movie, movie, 0.4));
    QCoro::waitFor(
        player.saveToContinueWatching(ContentsType::episod, PersonalLists::episodeContinueId(series, episode), 0.6));
    QCoro::waitFor(player.watched(ContentsType::episod, PersonalLists::episodeKey(series, episode)));
    // Parsing the same bytes again must produce the same ids, or the marks stored under the first
    // ones would match nothing.
    const CatalogueLists again = M3uParser::parse(playlist, CatalogueMarks::read(storage));
    EXPECT_DOUBLE_EQ(again.movies[0]->progress, 0.4);
    EXPECT_DOUBLE_EQ(again.series[0]->episods->at(0)->progress, 0.6);
    EXPECT_TRUE(again.series[0]->episods->at(0)->watched);
}

TEST(PersonalListEntries, SplitWhereTheStoredFormsSayTo)
{
    EXPECT_EQ(PersonalLists::idOf(QStringLiteral("12-0.37")), QStringLiteral("12"));
    // Only the "-" ends the id, so the series part before ":" stays in it.
    EXPECT_EQ(PersonalLists::idOf(QStringLiteral("7:301-0.37")), QStringLiteral("7:301"));
    // An entry without progress is all id, which lets idOf work on plain ids too.
    EXPECT_EQ(PersonalLists::idOf(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(PersonalLists::progressOf(QStringLiteral("7:301-0.37")), 0.37);
    EXPECT_EQ(PersonalLists::continueEntry(QStringLiteral("12"), 1.0 / 3), QStringLiteral("12-0.333333"));
    const PersonalLists::EpisodeKey key = PersonalLists::splitEpisodeKey(QStringLiteral("7-301"));
    EXPECT_EQ(key.seriesId, QStringLiteral("7"));
    EXPECT_EQ(key.episodeId, QStringLiteral("301"));
    EXPECT_EQ(PersonalLists::episodeIdOfContinueId(QStringLiteral("7:301")), QStringLiteral("301"));
}

// No initDataStroage call here, so there is no list to write to. The caller gets false, and an
// exception out of the coroutine would fail the test.
TEST(PersonalListsWithoutPlaylist, WritesFailInsteadOfThrowing)
{
    QTemporaryDir dir;
    StorageRepository storage(dir.path());
    PlayerRepository player(storage);
    EXPECT_FALSE(QCoro::waitFor(player.liked(ContentsType::movie, QStringLiteral("1"))));
    EXPECT_FALSE(QCoro::waitFor(player.saveToContinueWatching(ContentsType::movie, QStringLiteral("1"), 0.1)));
}

TEST(UtilRepository, AdultTitles)
{
    // Letter case does not matter, and a match inside a longer word counts, as in "Adults".
    for (const char *title : {"XXX Movies", "Adults Only", "PORN hub", "18+ adult"})
        EXPECT_TRUE(UtilRepository::isAdult(QString::fromUtf8(title))) << title;
    // The letters must stand together: "X X X" and "Adu lt" do not match, nor does an empty title.
    for (const char *title : {"Kids", "Adu lt", "X X X", ""})
        EXPECT_FALSE(UtilRepository::isAdult(QString::fromUtf8(title))) << title;
}

TEST(UtilRepository, EqualListsIgnoreOrderAndRepetition)
{
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c");
    // The repeated a shows that sizes cannot be compared as a shortcut: two items equal three.
    EXPECT_TRUE(UtilRepository::isEqualLists({a, b}, {b, a, a}));
    EXPECT_TRUE(UtilRepository::isEqualLists({}, {}));
    // Both directions are needed: here the second list has the extra item, in the next check the
    // first does, so testing only whether one list contains the other would pass one of them.
    EXPECT_FALSE(UtilRepository::isEqualLists({a, b}, {a, b, c}));
    EXPECT_FALSE(UtilRepository::isEqualLists({a}, {}));
}

} // namespace
