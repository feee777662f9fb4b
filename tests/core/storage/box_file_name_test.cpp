/*
 * Checks how box names, which may hold any characters, become file names that stay inside the
 * store's home directory. One list of awkward names serves two tests: the first looks only at the
 * strings from fileNameFor, the second opens a real box for each name and walks the disk to see
 * where the files landed and with which permissions. Distinct names must give distinct files, so
 * the list itself must not hold a name twice.
 */
#include "storage/box_store.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

int modeOf(const QString &path)
{
    // The mask keeps the permission bits together with setuid, setgid and sticky, so a stray
    // special bit shows as well. A failed stat gives -1, which equals no expected mode.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Names as a remote backend might send them, and pairs that differ only where escaping happens.
QStringList hostileNames()
{
    // With 1000 digits the name cannot be used as it is. The list also holds the same name with
    // one more "1" at the end, so merely cutting long names short would give both the same file.
    const QString longId(1000, QLatin1Char('9'));
    return {
        QStringLiteral("oxa-../x"),
        QStringLiteral("oxa-/etc/passwd"),
        QString::fromUtf16(u"oxa-a\0b", 7),
        QStringLiteral("oxa-.."),
        QStringLiteral(".."),
        QStringLiteral("."),
        QString(),
        QStringLiteral("/"),
        QStringLiteral("\\"),
        QStringLiteral("oxa-..\\..\\x"),
        QStringLiteral("oxa-a/b"),
        QStringLiteral("oxa-a%2Fb"),
        QStringLiteral("oxa-a%2fb"),
        QStringLiteral("oxa-a b"),
        QStringLiteral("oxa-a+b"),
        QStringLiteral("oxa-é"),
        QStringLiteral("oxa-%C3%A9"),
        QStringLiteral("oxa-") + QChar(0xD800), // a lone surrogate is not UTF-8 ...
        QStringLiteral("oxa-") + QChar(0xFFFD), // ... and must not become this one
        QStringLiteral("oxa-") + longId,
        QStringLiteral("oxa-") + longId + QLatin1Char('1'),
        QStringLiteral("oxa-") + QString(1000, QChar(0x00E9)),
        QStringLiteral("oxa-") + QString(400, QLatin1Char('/')),
    };
}

TEST(BoxFileNameTest, PlainNamesStayReadable)
{
    // Letters, digits, "-" and "_" pass through unchanged, and only ".db" is added.
    EXPECT_EQ(BoxStore::fileNameFor(QStringLiteral("hive-lumora-pro-box")), QStringLiteral("hive-lumora-pro-box.db"));
    EXPECT_EQ(BoxStore::fileNameFor(QStringLiteral("oxa-42")), QStringLiteral("oxa-42.db"));
    EXPECT_EQ(BoxStore::fileNameFor(QStringLiteral("oxa-a_B-7")), QStringLiteral("oxa-a_B-7.db"));
}

TEST(BoxFileNameTest, EveryNameGetsAFileOfItsOwnInsideTheHome)
{
    QSet<QString> fileNames;
    for (const QString &name : hostileNames()) {
        const QString fileName = BoxStore::fileNameFor(name);
        SCOPED_TRACE(fileName.toStdString());
        EXPECT_FALSE(fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
                     || fileName.contains(QChar(0)));
        EXPECT_NE(fileName, QStringLiteral("."));
        EXPECT_NE(fileName, QStringLiteral(".."));
        // Room for "-wal" and a ".corrupt-<stamp>-<n>" name under the usual 255-byte limit.
        EXPECT_LE(QFile::encodeName(fileName).size(), 200);
        fileNames.insert(fileName);
    }
    // The set drops repeats, so equal sizes mean that no two names share a file.
    EXPECT_EQ(fileNames.size(), hostileNames().size());
}

TEST(BoxFileNameTest, BoxesStayApartOnDiskAndPrivate)
{
    QTemporaryDir sandbox;
    // Only the parent is created below, so the store has to make the home itself, with the right
    // mode. The extra levels keep a name such as "oxa-../x" within the sandbox, where the walk
    // would find its file.
    const QString home = sandbox.filePath(QStringLiteral("data/home"));
    QDir().mkpath(QFileInfo(home).path());
    const QStringList names = hostileNames();
    {
        BoxStore store(home);
        // Each box stores its own position in the list, so a box that answers for another name
        // shows up as a wrong number.
        for (qsizetype i = 0; i < names.size(); ++i)
            QCoro::waitFor(store.open(names[i]))->put(QStringLiteral("index"), QByteArray::number(i));
        // Puts the queued writes on disk before the files are looked at, while the store stays
        // open so that its side files still exist.
        store.flush();

        EXPECT_EQ(modeOf(home), 0700);
        // Every file, including the open -wal and -shm, is a plain file in the home, for the user only.
        QDirIterator all(sandbox.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
        int boxFiles = 0;
        while (all.hasNext()) {
            const QString path = all.next();
            // These two directories are the only ones expected. A directory made from a slash in a
            // name would fail the isFile check.
            if (path == home || path == QFileInfo(home).path())
                continue;
            SCOPED_TRACE(path.toStdString());
            EXPECT_EQ(QFileInfo(path).path(), home);
            EXPECT_TRUE(QFileInfo(path).isFile());
            EXPECT_EQ(modeOf(path), 0600);
            // Adds 1 for each database file, so the total must match the number of names and side
            // files do not count.
            boxFiles += path.endsWith(QLatin1String(".db"));
        }
        EXPECT_EQ(boxFiles, names.size());
    }
    // A new store over the same home has to find each box again by name, so the mapping must not
    // depend on the earlier run.
    BoxStore store(home);
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(QCoro::waitFor(store.open(names[i]))->get(QStringLiteral("index")), QByteArray::number(i));
}

TEST(BoxFileNameTest, AnExistingHomeIsMadePrivate)
{
    QTemporaryDir sandbox;
    // Starts from mode 0755, open for others to read. No box is opened afterwards, so the
    // constructor alone has to tighten it to 0700.
    ASSERT_TRUE(QFile::setPermissions(sandbox.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                          | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                          | QFile::ExeOther));
    BoxStore store(sandbox.path());
    EXPECT_EQ(modeOf(sandbox.path()), 0700);
}

} // namespace
