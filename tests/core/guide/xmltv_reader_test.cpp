// XMLTV guides read as their bytes arrive: the real samples lose no programme at
// any chunk size, plain or gzip; times honour their offsets; a truncated or broken
// guide keeps what was read and says why it stopped.
#include "guide/xmltv_reader.h"
#include "real_guides.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

struct Read {
    QList<XmltvChannel> channels;
    QList<XmltvProgramme> programmes;
    bool complete = false;
    QString error;
};

Read readInChunks(const QByteArray &bytes, qsizetype chunk)
{
    XmltvReader reader;
    Read read;
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        if (!reader.feed(QByteArrayView(bytes.constData() + at, std::min(chunk, bytes.size() - at))))
            break;
        read.programmes += reader.takeProgrammes();
    }
    read.complete = reader.finish();
    read.error = reader.error();
    read.channels = reader.takeChannels();
    read.programmes += reader.takeProgrammes();
    return read;
}

TEST(XmltvReader, RealGuidesLoseNoProgrammeAtAnyChunkSize)
{
    NEEDS_REAL_GUIDES();
    const QStringList guides = QDir(kRealGuides).entryList({"*.xml"}, QDir::Files);
    ASSERT_GE(guides.size(), 4);
    for (const QString &name : guides) {
        const QByteArray plain = realGuide(name);
        const qsizetype expected = plain.count("<programme ") + plain.count("<programme>");
        for (const qsizetype chunk : {qsizetype(7), qsizetype(4096), plain.size()}) {
            const Read read = readInChunks(plain, chunk);
            SCOPED_TRACE(name.toStdString() + " in chunks of " + std::to_string(chunk));
            EXPECT_TRUE(read.complete) << read.error.toStdString();
            EXPECT_EQ(read.programmes.size(), expected);
            EXPECT_FALSE(read.channels.isEmpty());
        }
        const QByteArray packed = realGuide(name + ".gz");
        if (!packed.isEmpty()) {
            const Read read = readInChunks(packed, 1000);
            EXPECT_TRUE(read.complete) << name.toStdString() << ": " << read.error.toStdString();
            EXPECT_EQ(read.programmes.size(), expected) << name.toStdString() << ".gz";
        }
    }
}

TEST(XmltvReader, FieldsOfAProgrammeAndItsChannel)
{
    NEEDS_REAL_GUIDES();
    const Read read = readInChunks(realGuide("epg.iptvx.one.content.xml"), 4096);
    ASSERT_FALSE(read.programmes.isEmpty());
    const XmltvProgramme &first = read.programmes.first();
    EXPECT_EQ(first.channel, QStringLiteral("12-omsk"));
    EXPECT_EQ(first.title, QStringLiteral("д/с Необыкновенные люди"));
    EXPECT_TRUE(first.description.startsWith(QStringLiteral("В этом документальном цикле")));
    EXPECT_EQ(first.start, QDateTime::fromString("2025-09-21T22:45:00Z", Qt::ISODate).toSecsSinceEpoch());
    EXPECT_EQ(first.stop - first.start, 75 * 60);
    EXPECT_EQ(read.channels.first().names, (QStringList{"12 канал Омск", "12 канал (Омск)"}));
}

TEST(XmltvReader, TimesWithTheirOffsets)
{
    const auto utc = [](const char *iso) { return QDateTime::fromString(iso, Qt::ISODate).toSecsSinceEpoch(); };
    const std::pair<const char *, std::optional<qint64>> cases[] = {
        {"20261215233000 +0000", utc("2026-12-15T23:30:00Z")},
        {"20261215233000 -0200", utc("2026-12-16T01:30:00Z")}, // the next day in UTC
        {"20261216013000 +0300", utc("2026-12-15T22:30:00Z")}, // the day before
        {"20261215233000", utc("2026-12-15T23:30:00Z")},       // no offset: UTC
        {"202612152330 +0100", utc("2026-12-15T22:30:00Z")},   // no seconds
        {"20261315233000 +0000", std::nullopt},                // month 13
        {"2026121523", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(XmltvReader::parseTime(QString::fromLatin1(text)), expected) << text;
}

TEST(XmltvReader, ATruncatedOrBrokenGuideKeepsWhatWasReadAndSaysWhy)
{
    NEEDS_REAL_GUIDES();
    const QByteArray packed = realGuide("epg.iptvx.one.content.xml.gz");
    const Read cut = readInChunks(packed.left(packed.size() / 2), 1000);
    EXPECT_FALSE(cut.complete);
    EXPECT_TRUE(cut.error.contains("gzip")) << cut.error.toStdString();
    EXPECT_GT(cut.programmes.size(), 0);

    const QByteArray plain = realGuide("vantagetv.ee.content.xml");
    const Read ended = readInChunks(plain.left(plain.size() / 2), 4096);
    EXPECT_FALSE(ended.complete);
    EXPECT_FALSE(ended.error.isEmpty());
    EXPECT_GT(ended.programmes.size(), 0);

    const Read broken = readInChunks("<tv><programme start=\"20261215000000\" channel=\"a\"><title>x</titel></tv>", 10);
    EXPECT_FALSE(broken.complete);
    EXPECT_TRUE(broken.error.contains("line 1")) << broken.error.toStdString();
}

} // namespace
