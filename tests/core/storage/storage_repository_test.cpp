/*
 * Checks the repository that keeps app-wide values in one core box and each playlist's values in a
 * box of its own. The core box has to be opened with initCoreStorage and a playlist's box with
 * initDataStroage before their values can be used; the fixture does the first, and tests call
 * select for the second. Lists are stored as comma-separated text, so several tests compare the
 * stored string with the list read back. Restarting builds a new repository over the same
 * directory to see what was saved.
 */
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace StorageKeys;

struct StorageRepositoryTest : ::testing::Test {
    // Declared before the repository, so the directory is removed only after the repository has
    // let go of its files.
    QTemporaryDir dir;
    std::unique_ptr<StorageRepository> repo = std::make_unique<StorageRepository>(dir.path());

    void SetUp() override { QCoro::waitFor(repo->initCoreStorage()); }
    void select(const QString &playlistId) { QCoro::waitFor(repo->initDataStroage(playlistId)); }
    // A new repository over the same files, as after a restart.
    void restart()
    {
        // The old repository must go first: a plain assignment would build the new one while the
        // old one still had the same files open.
        repo.reset();
        repo = std::make_unique<StorageRepository>(dir.path());
        QCoro::waitFor(repo->initCoreStorage());
    }
};

TEST_F(StorageRepositoryTest, BoxesMustBeOpenBeforeUse)
{
    // Uses a directory of its own and starts with no box open, unlike the fixture's repository.
    StorageRepository fresh(dir.filePath(QStringLiteral("other")));
    EXPECT_THROW(fresh.getCoreData(lockCode), std::logic_error);
    EXPECT_THROW(fresh.saveCoreData(lockCode, QStringLiteral("1")), std::logic_error);
    QCoro::waitFor(fresh.initCoreStorage());
    EXPECT_NO_THROW(fresh.getCoreData(lockCode));
    // Opening the core box does not open a playlist's box, so the playlist calls still throw.
    EXPECT_THROW(fresh.getStringData(watchedMovies), std::logic_error);
    EXPECT_THROW(fresh.saveListData(watchedMovies, {}), std::logic_error);
    EXPECT_THROW(fresh.getStringBytes(savedMovies), std::logic_error);
}

TEST_F(StorageRepositoryTest, AbsentValuesReadAsEmptyOrTheCallersDefault)
{
    select(QStringLiteral("1"));
    EXPECT_EQ(repo->getCoreData(lockCode), QString(""));
    // The caller's default is returned because the key is absent; without one, the line above gets
    // "".
    EXPECT_EQ(repo->getCoreData(lockCode, QStringLiteral("7391")), QStringLiteral("7391"));
    EXPECT_EQ(repo->getStringData(savedMovies), QString(""));
    EXPECT_TRUE(repo->getStringBytes(savedMovies).isEmpty());
    // Absent counts as "": a list of one empty item for getListData, none for the id lists.
    EXPECT_EQ(repo->getListData(categoryOrderMovie), QStringList{QString()});
    EXPECT_TRUE(repo->getWatchedContents(ContentsType::movie).isEmpty());
    EXPECT_TRUE(repo->getFavoriteContents(ContentsType::channel).isEmpty());
    EXPECT_TRUE(repo->getLockedCategories(ContentsType::series).isEmpty());
}

TEST_F(StorageRepositoryTest, FirstInsertKeepsTheEmptyItemAndReadsBackTheId)
{
    select(QStringLiteral("1"));
    struct Case {
        QLatin1String key;
        bool atFront; // watch history is newest first; favourites append
        QString stored;
        // A pointer to the getter lets each row name the function that reads its key back.
        QStringList (StorageRepository::*getter)(ContentsType) const;
    };
    const Case cases[] = {
        {favoriteMovies, false, QStringLiteral(",12"), &StorageRepository::getFavoriteContents},
        {watchedMovies, true, QStringLiteral("12,"), &StorageRepository::getWatchedContents},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.data());
        // The absent list reads as one empty item, and saving keeps that item. Appending "12"
        // gives the items "" and "12", stored as ",12"; prepending gives "12" and "", stored as
        // "12,".
        QStringList list = repo->getListData(c.key);
        c.atFront ? list.prepend(QStringLiteral("12")) : list.append(QStringLiteral("12"));
        repo->saveListData(c.key, list);
        EXPECT_EQ(repo->getStringData(c.key), c.stored);
        EXPECT_TRUE((*repo.*c.getter)(ContentsType::movie).contains(QStringLiteral("12")));
    }
}

TEST_F(StorageRepositoryTest, EachKindReadsItsOwnKey)
{
    select(QStringLiteral("1"));
    struct Case {
        ContentsType kind;
        QString watched, favorite, locked; // "" where the kind has no list
    };
    const Case cases[] = {
        {ContentsType::movie, watchedMovies, favoriteMovies, lockedMovies},
        {ContentsType::episod, watchedEpisods, favoriteEpisods, QString()},
        {ContentsType::series, watchedSeries, favoriteSeries, lockedSeries},
        {ContentsType::channel, watchedChannels, favoriteChannels, lockedChannels},
        {ContentsType::program, {}, {}, {}},
        {ContentsType::file, {}, {}, {}},
        {ContentsType::m3u, {}, {}, {}},
        {ContentsType::none, {}, {}, {}},
    };
    // Every list key holds ids naming their key, so a read of the wrong key shows.
    for (const Case &c : cases) {
        // Stores two ids made from the key itself, so the key "locked-series" holds
        // "locked-series-a,locked-series-b". All keys are filled before the checks start, so a
        // getter that reads another kind's key returns wrong ids and not just an empty list.
        for (const QString &key : {c.watched, c.favorite, c.locked}) {
            if (!key.isEmpty())
                repo->saveStringData(key, key + QStringLiteral("-a,") + key + QStringLiteral("-b"));
        }
    }
    // An empty key stands for a kind without such a list, whose getter must return no items at
    // all.
    auto expected = [](const QString &key) {
        return key.isEmpty() ? QStringList() : QStringList{key + QStringLiteral("-a"), key + QStringLiteral("-b")};
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(repo->getWatchedContents(c.kind), expected(c.watched));
        EXPECT_EQ(repo->getFavoriteContents(c.kind), expected(c.favorite));
        // Episodes have no hidden categories, although "locked-series" holds ids.
        EXPECT_EQ(repo->getLockedCategories(c.kind), expected(c.locked));
    }
}

TEST_F(StorageRepositoryTest, EachPlaylistHasItsOwnBox)
{
    select(QStringLiteral("A"));
    repo->saveListData(favoriteMovies, {QString(), QStringLiteral("a1")});
    repo->saveStringBytes(savedMovies, "[\"a\"]");
    select(QStringLiteral("B"));
    // The favourites saved for A must not show in B, although the key is the same.
    EXPECT_EQ(repo->getStringData(favoriteMovies), QString(""));
    repo->saveListData(favoriteMovies, {QString(), QStringLiteral("b1")});
    select(QStringLiteral("A"));
    // The empty first item comes back too, so code that uses these lists has to expect it.
    EXPECT_EQ(repo->getFavoriteContents(ContentsType::movie), (QStringList{QString(), QStringLiteral("a1")}));
    EXPECT_EQ(repo->getStringBytes(savedMovies), "[\"a\"]");

    restart();
    // B is selected straight after the restart, so its value can only come from the file, and A's
    // bytes must not appear in it.
    select(QStringLiteral("B"));
    EXPECT_EQ(repo->getStringData(favoriteMovies), QStringLiteral(",b1"));
    EXPECT_TRUE(repo->getStringBytes(savedMovies).isEmpty());
    EXPECT_EQ(StorageRepository::setBoxName(QStringLiteral("42")), QStringLiteral("oxa-42"));
}

TEST_F(StorageRepositoryTest, TheLatestSelectionWins)
{
    // Both selections are started before either is waited for, so the opens may overlap. Whichever
    // finishes last, B must end up selected.
    auto first = repo->initDataStroage(QStringLiteral("A"));
    auto second = repo->initDataStroage(QStringLiteral("B"));
    QCoro::waitFor(first);
    QCoro::waitFor(second);
    // Serves as a marker for the current box: it has to be absent in A and present in B.
    repo->saveStringData(userAgent, QStringLiteral("ua"));
    select(QStringLiteral("A"));
    EXPECT_EQ(repo->getStringData(userAgent), QString(""));
    select(QStringLiteral("B"));
    EXPECT_EQ(repo->getStringData(userAgent), QStringLiteral("ua"));
}

TEST_F(StorageRepositoryTest, ClearingTheCoreBoxRemovesEverything)
{
    for (const QLatin1String key : {deviceId, lockCode, languageCode, playlists})
        repo->saveCoreData(key, QStringLiteral("value of ") + key);
    QCoro::waitFor(repo->clearCoreData());
    for (const QLatin1String key : {deviceId, lockCode, languageCode, playlists})
        EXPECT_EQ(repo->getCoreData(key), QString("")) << key.data();

    // What the file holds after the app is gone.
    repo.reset();
    // The repository is gone by now, so this separate store reads the file itself. The empty reads
    // above would also pass if only the values in memory had been cleared.
    BoxStore files(dir.path());
    EXPECT_TRUE(QCoro::waitFor(files.open(QStringLiteral("hive-lumora-pro-box")))->keys().isEmpty());
}

TEST_F(StorageRepositoryTest, TextAndBytesAreTheSameUtf8)
{
    select(QStringLiteral("1"));
    // Mixes characters of different UTF-8 lengths: "Ç" takes two bytes, "東" three and "🎬" four, so
    // treating bytes as characters would garble it.
    const QString text = QStringLiteral("[{\"name\":\"Çà et là – 東京 🎬\"}]");
    repo->saveStringBytes(savedSeries, text.toUtf8());
    EXPECT_EQ(repo->getStringData(savedSeries), text);
    // The same check the other way round, under another key so that the bytes saved above cannot
    // answer for it.
    repo->saveStringData(savedChannels, text);
    EXPECT_EQ(repo->getStringBytes(savedChannels), text.toUtf8());
}

} // namespace
