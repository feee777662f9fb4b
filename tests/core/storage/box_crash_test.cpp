#include "storage/box_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int kKeyCount = 40;
const QString kBoxName = QStringLiteral("oxa-crash");

// The generation of a complete "gen:N:L:<L bytes>:N" value, or -1 when it is not one.
qint64 generationOf(const QByteArray &value)
{
    const QList<QByteArray> parts = value.split(':');
    if (parts.size() != 5 || parts[0] != "gen" || parts[1] != parts[4])
        return -1;
    bool ok = false;
    const qint64 length = parts[2].toLongLong(&ok);
    const QByteArray &padding = parts[3];
    if (!ok || padding.size() != length || (length > 0 && padding.count(padding.front()) != length))
        return -1;
    return parts[1].toLongLong();
}

TEST(BoxCrashTest, AKilledWriterLeavesOnlyWholeValues)
{
    QTemporaryDir dir;
    const QString child = QCoreApplication::applicationDirPath() + QStringLiteral("/box_writer_child");
    ASSERT_TRUE(QFile::exists(child)) << child.toStdString();

    // Each round kills a fresh writer at another moment, on top of what the last one left.
    QHash<QString, qint64> seen;
    for (const int killAfterMs : {0, 120, 350, 800}) {
        QProcess writer;
        writer.start(child, {dir.path(), kBoxName, QString::number(kKeyCount)});
        ASSERT_TRUE(writer.waitForStarted(5000));
        QByteArray output;
        while (!output.contains("ready") && writer.waitForReadyRead(10000))
            output += writer.readAllStandardOutput();
        ASSERT_TRUE(output.contains("ready")) << "writer did not start, after " << killAfterMs << " ms round";
        QThread::msleep(killAfterMs);
        writer.kill(); // SIGKILL
        ASSERT_TRUE(writer.waitForFinished(5000));

        BoxStore store(dir.path());
        const std::shared_ptr<Box> box = QCoro::waitFor(store.open(kBoxName));
        ASSERT_EQ(box->keys().size(), kKeyCount);
        for (const QString &key : box->keys()) {
            const qint64 generation = generationOf(*box->get(key));
            ASSERT_GT(generation, 0) << key.toStdString() << " holds a partial value";
            // What was on disk before stays at least as new.
            EXPECT_GE(generation, seen.value(key)) << key.toStdString();
            seen[key] = generation;
        }
        // Opened as it was, not replaced by a fresh box.
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.corrupt-*")}).isEmpty());
    }
}

} // namespace
