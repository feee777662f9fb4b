// An M3U playlist's guide end to end in the core: the header's guide imported into the
// playlist's store in the background, then a channel's programmes in the provider's
// shape, with the archive its catchup attributes give; a second catalogue within the
// update period does not import again.
#include "guide/m3u_guide.h"

#include "storage/storage_repository.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// The time is formatted in UTC, which makes the fixed "+0000" true: 1797292800 becomes
// "20261215000000 +0000".
QByteArray xmltvTime(qint64 epoch)
{
    return QDateTime::fromSecsSinceEpoch(epoch, QTimeZone::utc()).toString("yyyyMMddHHmmss").toLatin1() + " +0000";
}

TEST(M3uGuide, ImportsTheHeadersGuideAndAnswersWithTheArchive)
{
    QTemporaryDir dir;
    StorageRepository storage(dir.path());
    QCoro::waitFor(storage.initCoreStorage());
    QCoro::waitFor(storage.initDataStroage(QStringLiteral("m3u-guide")));

    // Read once and used for both the guide and the questions, so the time the import takes cannot
    // move a programme out of its place.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const std::pair<qint64, qint64> times[] = {
        {now - 26 * 3600, now - 25 * 3600},        // yesterday: in a two-day archive
        {now - 5 * 86400, now - 5 * 86400 + 3600}, // too old for the archive, and before the guide's window
        {now - 1800, now + 1800},                  // on air
        {now + 3600, now + 7200},
    };
    QByteArray xml = "<?xml version=\"1.0\"?><tv><channel id=\"one.uk\"><display-name>One</display-name></channel>";
    for (const auto &[start, stop] : times)
        xml += "<programme start=\"" + xmltvTime(start) + "\" stop=\"" + xmltvTime(stop)
               + "\" channel=\"one.uk\"><title>At " + QByteArray::number(start) + "</title></programme>";
    xml += "</tv>";
    QFile file(dir.filePath("guide.xml"));
    // The written size is compared too, so a short write fails here and not later as a broken
    // guide.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size());
    file.close();

    CatalogueLists catalogue;
    // A local file path serves as the guide's address, so no server is needed.
    catalogue.guideUrls = {file.fileName()};
    auto channel = std::make_shared<ChannelModel>();
    channel->id = QStringLiteral("c1");
    // The channel has no guide id. It is matched by name: "One HD" and the guide's "One" are the
    // same once the quality mark is dropped.
    channel->title = QStringLiteral("One HD");
    channel->catchUp = {QStringLiteral("shift"), QString(), 2};
    catalogue.channels = {channel};

    M3uGuide guide(storage);
    guide.setCatalogue(catalogue, QStringLiteral("Agent/1"));
    // Must be asked before the wait: the import has begun when setCatalogue() returns but has not
    // been finished.
    EXPECT_TRUE(guide.importing());
    QCoro::waitFor(guide.whenImported());
    ASSERT_TRUE(guide.lastResult().complete) << guide.lastResult().error.toStdString();

    const ProgramGuide all = guide.programsOf(QStringLiteral("c1"), false, now);
    ASSERT_TRUE(all.programs.has_value());
    // The programme from five days ago is missing; the one from 26 hours ago is within the two
    // days.
    ASSERT_EQ(all.programs->size(), 3) << "two days back to a day ahead";
    EXPECT_TRUE(all.programs->at(0)->hasArchive);
    EXPECT_FALSE(all.programs->at(1)->hasArchive) << "on air";
    ASSERT_TRUE(all.currentProgram);
    // Titles are handed out in base64. The start time in the title shows which programme was taken
    // as current.
    EXPECT_EQ(QByteArray::fromBase64(all.currentProgram->title.toLatin1()), "At " + QByteArray::number(now - 1800));
    // Of the three, only the programme that ended 25 hours ago is left; the one on air and the
    // coming one are not archive.
    EXPECT_EQ(guide.programsOf(QStringLiteral("c1"), true, now).programs->size(), 1) << "the archive only";
    // An unknown channel gives no list at all, which is different from an empty one.
    EXPECT_FALSE(guide.programsOf(QStringLiteral("unknown"), false, now).programs.has_value());

    // Within the update period the same guide is not fetched again.
    guide.setCatalogue(catalogue, QStringLiteral("Agent/1"));
    EXPECT_FALSE(guide.importing());
}

TEST(M3uGuide, TheGuideAddressTheUserSetComesBeforeTheHeaders)
{
    QTemporaryDir dir;
    StorageRepository storage(dir.path());
    QCoro::waitFor(storage.initCoreStorage());
    QCoro::waitFor(storage.initDataStroage(QStringLiteral("m3u-guide")));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The title names both the file and its programme, so the two guides differ in nothing else.
    // The file is closed when the lambda returns, before any import reads it. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    const auto guideFile = [&](const QByteArray &title) {
        QFile file(dir.filePath(title + ".xml"));
        const QByteArray xml = "<tv><programme start=\"" + xmltvTime(now - 600) + "\" stop=\"" + xmltvTime(now + 600)
                               + "\" channel=\"one.uk\"><title>" + title + "</title></programme></tv>";
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(xml) == xml.size());
        return file.fileName();
    };
    CatalogueLists catalogue;
    catalogue.guideUrls = {guideFile("Header")};
    auto channel = std::make_shared<ChannelModel>();
    channel->id = QStringLiteral("c1");
    // These guides declare no display names, so the channel can be found only by its id.
    channel->epgId = QStringLiteral("one.uk");
    catalogue.channels = {channel};

    M3uGuide guide(storage);
    // Both guides have the same channel at the same time, so the current title tells which one was
    // used: "Mine" from the third argument, or "Header" from the catalogue.
    guide.setCatalogue(catalogue, QStringLiteral("Agent/1"), guideFile("Mine"));
    QCoro::waitFor(guide.whenImported());
    ASSERT_TRUE(guide.lastResult().complete) << guide.lastResult().error.toStdString();
    const ProgramGuide programmes = guide.programsOf(QStringLiteral("c1"), false, now);
    ASSERT_TRUE(programmes.currentProgram);
    EXPECT_EQ(QByteArray::fromBase64(programmes.currentProgram->title.toLatin1()), "Mine");
}

} // namespace
