/*
 * Runs BoxStore and its boxes against real files in a temporary directory. Most tests write
 * through one store, let it go out of scope and read through a new one, so the second half sees
 * only what reached the disk. Within one store, a read must show the latest put, remove or clear
 * at once, even while the write is still queued. The remaining tests put something unusable where
 * a box file belongs and check that the box still opens.
 */
#include "storage/box_database.h"
#include "storage/box_store.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

std::shared_ptr<Box> openBox(BoxStore &store, const QString &name)
{
    // waitFor runs an event loop until the asynchronous open is done, so tests can be written as
    // plain sequences.
    return QCoro::waitFor(store.open(name));
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so compare the result with non-empty bytes to
    // notice a missing file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on. The file
    // is closed on return, so a store opened next sees all the bytes.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

struct BoxStoreTest : ::testing::Test {
    QTemporaryDir dir;
    QString boxPath(const QString &name) const { return dir.filePath(BoxStore::fileNameFor(name)); }
};

TEST_F(BoxStoreTest, ValuesSurviveTheStore)
{
    // A few MB of text that is not ASCII, as a catalogue cache would be.
    QByteArray big;
    // Grows the text past 4 MiB, with a random number in each entry so that it is not one repeated
    // block.
    while (big.size() < 4 * 1024 * 1024)
        big += QStringLiteral("{\"name\":\"Ærø – 映画 %1 🎬\"},").arg(QRandomGenerator::global()->generate()).toUtf8();
    const QList<std::pair<QString, QByteArray>> values = {
        {QStringLiteral("lock-code"), "1234"},
        {QStringLiteral("empty"), ""},
        {QStringLiteral("non-ascii"), QStringLiteral("Ünïcødé — 日本語 ÆØÅ").toUtf8()},
        {QStringLiteral("ключ,with:odd/chars"), "x"},
        {QStringLiteral("saved-movies"), big},
    };
    {
        // There is no flush in this block: the values must reach the disk just because the box and
        // the store go out of scope.
        BoxStore store(dir.path());
        auto box = openBox(store, QStringLiteral("oxa-1"));
        for (const auto &[key, value] : values) {
            box->put(key, value);
            EXPECT_EQ(box->get(key), value); // visible at once
        }
    }
    BoxStore store(dir.path());
    auto box = openBox(store, QStringLiteral("oxa-1"));
    EXPECT_EQ(box->keys().size(), values.size());
    for (const auto &[key, value] : values)
        EXPECT_EQ(box->get(key), value) << key.toStdString();
}

// Values past the size kept in memory at open are read from the file when asked for;
// writing, removing and clearing them behave as for any value.
TEST_F(BoxStoreTest, LargeValuesReadFromTheFileBehaveAsAnyValue)
{
    // One byte over the limit, and three times the limit, so both values are too large to be kept
    // in memory at open.
    const QByteArray large(BoxDatabase::kLoadedValueBytes + 1, 'x');
    const QByteArray larger(3 * BoxDatabase::kLoadedValueBytes, 'y');
    {
        BoxStore store(dir.path());
        auto box = openBox(store, QStringLiteral("oxa-1"));
        box->put(QStringLiteral("movies"), large);
        box->put(QStringLiteral("series"), larger);
        box->put(QStringLiteral("live"), larger);
        box->put(QStringLiteral("pin"), "1234");
    }
    {
        BoxStore store(dir.path());
        auto box = openBox(store, QStringLiteral("oxa-1"));
        // The keys come back sorted, not in the order they were put, which was movies, series,
        // live, pin.
        EXPECT_EQ(box->keys(), (QStringList{"live", "movies", "pin", "series"}));
        EXPECT_TRUE(box->contains(QStringLiteral("movies")));
        EXPECT_EQ(box->get(QStringLiteral("movies")), large);
        EXPECT_EQ(box->get(QStringLiteral("movies")), large) << "asked again";
        box->put(QStringLiteral("series"), "small now");
        EXPECT_EQ(box->get(QStringLiteral("series")), "small now") << "the queued write, not the file";
        // The large value may still be in the file at this point, so the removal has to hide it
        // from get and contains at once.
        box->remove(QStringLiteral("live"));
        EXPECT_FALSE(box->get(QStringLiteral("live")));
        EXPECT_FALSE(box->contains(QStringLiteral("live")));
    }
    {
        BoxStore store(dir.path());
        // A third store shows that the small value replaced the large one on disk and that the
        // removed key did not come back.
        auto box = openBox(store, QStringLiteral("oxa-1"));
        EXPECT_EQ(box->keys(), (QStringList{"movies", "pin", "series"}));
        EXPECT_EQ(box->get(QStringLiteral("series")), "small now");
        EXPECT_EQ(box->get(QStringLiteral("movies")), large);
        box->clear();
        EXPECT_FALSE(box->get(QStringLiteral("movies")));
        EXPECT_TRUE(box->keys().isEmpty());
    }
    BoxStore store(dir.path());
    EXPECT_TRUE(openBox(store, QStringLiteral("oxa-1"))->keys().isEmpty());
}

TEST_F(BoxStoreTest, WritesReachTheDiskInOrder)
{
    {
        BoxStore store(dir.path());
        auto box = openBox(store, QStringLiteral("oxa-1"));
        // Only "c" with "2" may remain: clear wipes "b", "c" is written after it, and "d" is
        // removed again. Were clear to run last, "c" would be lost, and were the two writes of "c"
        // swapped, it would read "1".
        box->put(QStringLiteral("a"), "1");
        box->remove(QStringLiteral("a"));
        box->put(QStringLiteral("b"), "1");
        box->clear();
        box->put(QStringLiteral("c"), "1");
        box->put(QStringLiteral("c"), "2");
        // Splits the writes into two parts, one put on disk here and one left for the end of the
        // block.
        store.flush();
        box->put(QStringLiteral("d"), "1");
        box->remove(QStringLiteral("d"));
    }
    BoxStore store(dir.path());
    auto box = openBox(store, QStringLiteral("oxa-1"));
    EXPECT_EQ(box->keys(), QStringList{QStringLiteral("c")});
    EXPECT_EQ(box->get(QStringLiteral("c")), "2");
}

TEST_F(BoxStoreTest, OpeningAnOpenBoxGivesTheSameBox)
{
    BoxStore store(dir.path());
    // The second open starts while the first is still loading.
    auto first = store.open(QStringLiteral("oxa-1"));
    auto second = store.open(QStringLiteral("oxa-1"));
    // Waiting for the first open may finish the second as well. Both must give the same object,
    // since two boxes over one file would not see each other's values.
    const auto box = QCoro::waitFor(first);
    EXPECT_EQ(QCoro::waitFor(second), box);
    EXPECT_EQ(openBox(store, QStringLiteral("oxa-1")), box);
    EXPECT_NE(openBox(store, QStringLiteral("oxa-2")), box);
    EXPECT_EQ(box->name(), QStringLiteral("oxa-1"));
}

TEST_F(BoxStoreTest, ABoxWithoutAFileStillWorksInMemory)
{
    // Something that is no file stands where the box file belongs.
    ASSERT_TRUE(QDir().mkpath(boxPath(QStringLiteral("oxa-1"))));
    {
        BoxStore store(dir.path());
        auto box = openBox(store, QStringLiteral("oxa-1"));
        box->put(QStringLiteral("k"), "v");
        EXPECT_EQ(box->get(QStringLiteral("k")), "v");
        // The other boxes of the store keep their files.
        openBox(store, QStringLiteral("oxa-2"))->put(QStringLiteral("k"), "w");
    }
    // The directory in the way is neither removed nor renamed. So "v" lived in memory only and is
    // gone for the next store, while "w" in the other box was saved.
    EXPECT_TRUE(QFileInfo(boxPath(QStringLiteral("oxa-1"))).isDir());
    BoxStore later(dir.path());
    EXPECT_FALSE(openBox(later, QStringLiteral("oxa-1"))->contains(QStringLiteral("k")));
    EXPECT_EQ(openBox(later, QStringLiteral("oxa-2"))->get(QStringLiteral("k")), "w");
}

QByteArray foreignDatabase(const QString &scratchPath)
{
    // Makes a well-formed SQLite file whose table has a layout of its own, so the file opens as a
    // database and has to be turned down for its contents. It is closed before being read so that
    // the bytes are complete.
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(scratchPath).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE entries(a INTEGER); INSERT INTO entries VALUES(1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return readFile(scratchPath);
}

TEST_F(BoxStoreTest, AnUnreadableBoxIsMovedAsideAndStartsEmpty)
{
    QByteArray garbage(64 * 1024, '\0');
    // Fills the block with a fixed pattern, the same on each run: 7, 38, 69 and so on, wrapping at
    // 256, so index 9 gives 286 - 256 = 30.
    for (qsizetype i = 0; i < garbage.size(); ++i)
        garbage[i] = char(i * 31 + 7);
    // The length 16 takes in the zero byte that ends the literal, which is part of the SQLite
    // header string; 15 would leave the header incomplete.
    const QList<std::pair<const char *, QByteArray>> cases = {
        {"garbage", garbage},
        {"database header, garbage pages", QByteArray("SQLite format 3", 16) + garbage},
        {"database of another layout", foreignDatabase(dir.filePath(QStringLiteral("scratch")))},
    };
    const QString name = QStringLiteral("hive-lumora-pro-box");
    const QString path = boxPath(name);
    // Matches the whole name, with an optional counter after the date and time. The anchoring
    // keeps the "-wal" file beside each kept database out of the count.
    const QRegularExpression asideName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(BoxStore::fileNameFor(name)) + QStringLiteral("\\.corrupt-\\d{8}-\\d{6}(-\\d+)?")));

    // Remembers the kept files of earlier rounds, so each round finds exactly one new name: 1, 2
    // and then 3 files in all.
    QSet<QString> kept;
    for (const auto &[label, bytes] : cases) {
        SCOPED_TRACE(label);
        // Overwrites the working box that the round before left under the same name, whose store
        // is closed by now.
        writeFile(path, bytes);
        writeFile(path + QStringLiteral("-wal"), "stale log of the broken file");
        {
            BoxStore store(dir.path());
            auto box = openBox(store, name);
            EXPECT_TRUE(box->keys().isEmpty());
            box->put(QStringLiteral("device-id"), "d1");
        }
        // Opening again shows that the replacement is a readable box. Were it moved aside in turn,
        // "d1" would be missing and the count below one too high.
        BoxStore store(dir.path());
        EXPECT_EQ(openBox(store, name)->get(QStringLiteral("device-id")), "d1");

        // The broken file is kept, byte for byte, under a name of its own, its log beside it;
        // earlier ones (possibly from the same second) are not overwritten.
        const QStringList aside = QDir(dir.path()).entryList(QDir::Files).filter(asideName);
        ASSERT_EQ(aside.size(), kept.size() + 1) << aside.join(' ').toStdString();
        for (const QString &file : aside) {
            if (kept.contains(file))
                continue;
            EXPECT_EQ(readFile(dir.filePath(file)), bytes);
            EXPECT_EQ(readFile(dir.filePath(file + QStringLiteral("-wal"))), "stale log of the broken file");
            kept.insert(file);
        }
    }
}

} // namespace
