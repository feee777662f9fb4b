// XMLTV guides read as their bytes arrive: the real samples lose no programme at
// any chunk size, plain or gzip; times honour their offsets; a truncated or broken
// guide keeps what was read and says why it stopped.
#include "guide/xmltv_reader.h"
#include "real_guides.h"
#include "support/gzip_member.h"
#include "support/xmltv_reading.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using Read = XmltvRead;

// The reading helper takes a function that gives the chunk sizes. This one gives the same size
// each time, which makes a failure easy to repeat.
Read readInChunks(const QByteArray &bytes, qsizetype chunk)
{
    return readXmltvInChunks(bytes, [chunk] { return chunk; });
}

TEST(XmltvReader, RealGuidesLoseNoProgrammeAtAnyChunkSize)
{
    // The skip returns from the function it stands in, so it has to be in the test body and before
    // the first use of the files.
    NEEDS_REAL_GUIDES();
    const QStringList guides = QDir(kRealGuides).entryList({"*.xml"}, QDir::Files);
    // A folder with no guides in it would otherwise pass the loop without checking anything.
    ASSERT_GE(guides.size(), 4);
    for (const QString &name : guides) {
        const QByteArray plain = realGuide(name);
        // Counts the opening tags in the raw bytes, independently of the reader. The space or '>'
        // after the name keeps longer element names out of the count.
        const qsizetype expected = plain.count("<programme ") + plain.count("<programme>");
        // Seven bytes is shorter than "<programme", so each opening tag is split over at least two
        // chunks. The last size gives the whole file at once.
        for (const qsizetype chunk : {qsizetype(7), qsizetype(4096), plain.size()}) {
            const Read read = readInChunks(plain, chunk);
            SCOPED_TRACE(name.toStdString() + " in chunks of " + std::to_string(chunk));
            EXPECT_TRUE(read.complete) << read.error.toStdString();
            EXPECT_EQ(read.programmes.size(), expected);
            EXPECT_FALSE(read.channels.isEmpty());
        }
        const QByteArray packed = realGuide(name + ".gz");
        // Not every guide needs a packed twin: realGuide returns no bytes for a file it cannot
        // open, and the check is then left out. Where there is one, it must give as many
        // programmes as the plain file.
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
    EXPECT_EQ(first.channel, "12-omsk");
    EXPECT_EQ(QString::fromUtf8(first.title), QStringLiteral("д/с Необыкновенные люди"));
    EXPECT_TRUE(QString::fromUtf8(first.description).startsWith(QStringLiteral("В этом документальном цикле")));
    EXPECT_EQ(first.start, QDateTime::fromString("2025-09-21T22:45:00Z", Qt::ISODate).toSecsSinceEpoch());
    // Both times are in seconds, so 75 minutes is a difference of 4500.
    EXPECT_EQ(first.stop - first.start, 75 * 60);
    // The parentheses keep the commas of the list from being taken as separate macro arguments. A
    // channel may have several names, and they are kept in the order of the file.
    EXPECT_EQ(read.channels.first().names, (QList<QByteArray>{"12 канал Омск", "12 канал (Омск)"}));
}

// What XML lets a guide write, each read whole and one byte at a time.
TEST(XmltvReader, TheXmlAGuideMayWrite)
{
    // Builds a guide with one programme. Attributes passed in replace the default channel, so a
    // case that passes its own has to name the channel too.
    const auto programme = [](const QByteArray &inside, const QByteArray &attributes = "channel=\"a\"") {
        return "<tv><programme start=\"20261215000000 +0000\" " + attributes + ">" + inside + "</programme></tv>";
    };
    // The numeric entities show both forms of one character: &#233; is decimal and &#xE9;
    // hexadecimal, and both give é. A programme with two titles keeps the first, and a sub-title
    // is not taken for a title.
    const struct {
        const char *what;
        QByteArray xml;
        // A field that a case leaves out is empty and still compared, so the case "entities" also
        // expects that no description was read.
        QByteArray channel, title, description;
    } cases[] = {
        {"entities", programme("<title>Tom &amp; Jerry &lt;3 &#233;t&#xE9; &#x20AC;</title>"), "a",
         "Tom & Jerry <3 été €"},
        {"an unknown entity stays as written", programme("<title>A&nbsp;B &amp C</title>"), "a", "A&nbsp;B &amp C"},
        {"CDATA, not decoded", programme("<desc><![CDATA[x &amp; <b>y</b>]]></desc>"), "a", "", "x &amp; <b>y</b>"},
        {"comments, a DOCTYPE with a subset, a declaration",
         "<?xml version=\"1.0\"?><!DOCTYPE tv [<!ENTITY x \"y\">]><!-- <programme> --><tv><programme "
         "channel=\"a\" start=\"20261215000000\"><!-- <title>no</title> --><title>yes</title></programme></tv>",
         "a", "yes"},
        {"single quotes and '>' inside a value", programme("<title>t</title>", "channel='a>b' x=\"1>2\""), "a>b", "t"},
        {"an entity in the channel", programme("<title>t</title>", "channel=\"a&amp;b\""), "a&b", "t"},
        {"empty elements and other children",
         programme("<icon src=\"x\"/><title lang=\"en\">t</title><sub-title>s</sub-title><title>second</title>"), "a",
         "t"},
        {"a title in two texts around a comment", programme("<title>Good<!-- x -->bye</title>"), "a", "Goodbye"},
        {"the encoding it declares",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><tv><programme channel=\"a\" start=\"20261215000000\">"
         "<title>Caf\xe9</title></programme></tv>",
         "a", "Café"},
    };
    for (const auto &c : cases) {
        // One byte at a time puts a cut at every possible place: inside tags, entities, CDATA
        // marks and characters of several bytes. The result must equal that of the whole text.
        for (const qsizetype chunk : {qsizetype(1), c.xml.size()}) {
            const Read read = readInChunks(c.xml, chunk);
            SCOPED_TRACE(std::string(c.what) + (chunk == 1 ? ", byte by byte" : ", whole"));
            ASSERT_TRUE(read.complete) << read.error.toStdString();
            // Has to stop the test, not just record a failure, because the lines below index the
            // first programme.
            ASSERT_EQ(read.programmes.size(), 1);
            EXPECT_EQ(read.programmes[0].channel, c.channel);
            // Titles come out as UTF-8 whatever the guide declares: the single byte E9 of the
            // ISO-8859-1 case must arrive as the two-byte é.
            EXPECT_EQ(QString::fromUtf8(read.programmes[0].title), QString::fromUtf8(c.title));
            EXPECT_EQ(read.programmes[0].description, c.description);
        }
    }
}

// A packed guide reads as the plain one however its bytes arrive: its first byte alone or
// after an empty chunk, in members (as some servers write it) cut anywhere, the next
// member's first byte alone too. Padding after a member ends the stream, as gzip reads it;
// damage after the document's end does not count.
TEST(XmltvReader, APackedGuideReadsAsPlainHoweverItsBytesArrive)
{
    // Long and repetitive enough that deflate packs it: its text does not show through.
    QByteArray plain = "<tv><channel id=\"a\"><display-name>A</display-name></channel>";
    QList<QByteArray> titles;
    // Starting at 10 keeps the minute at two digits, so the time keeps its full length: minute 10
    // gives 20261215001000, which is ten past midnight. The loop makes 30 programmes.
    for (int minute = 10; minute < 40; ++minute) {
        titles << "Programme " + QByteArray::number(minute);
        plain += "<programme start=\"2026121500" + QByteArray::number(minute) + "00\" channel=\"a\"><title>"
                 + titles.last() + "</title></programme>";
    }
    plain += "</tv>";
    // The text is halved by size without regard to its tags, and each half is packed as its own
    // member, so the parser has to carry on from one member into the next.
    const QByteArray first = gzipMember(plain.first(plain.size() / 2));
    const QByteArray second = gzipMember(plain.sliced(plain.size() / 2));
    const QByteArray padding(3, '\0');
    QByteArray damagedTrailer = gzipMember(plain);
    // A gzip member ends with four bytes of checksum and four of length, so the eighth byte from
    // the end is the first of the checksum. Flipping one bit is sure to change it.
    damagedTrailer[damagedTrailer.size() - 8] ^= 1; // its checksum, after the document's end
    const struct {
        const char *what;
        QByteArray packed;
        // Used as a chunk size, so the first chunk ends exactly here: for two members at the
        // boundary between them, for the damaged one just before its trailer, when the whole
        // document has already arrived.
        qsizetype cut; // where a download might split it in two
        bool complete;
    } cases[] = {
        {"one member", gzipMember(plain), 1, true},
        {"two members", first + second, first.size(), true},
        {"padding between two members", first + padding + second, first.size() + padding.size(), false},
        {"damage after the document's end", damagedTrailer, damagedTrailer.size() - 8, true},
    };
    const auto titlesRead = [](const Read &read) {
        QList<QByteArray> out;
        for (const XmltvProgramme &programme : read.programmes)
            out << programme.title;
        return out;
    };
    for (const auto &c : cases) {
        // Makes sure the packed bytes do not show the tags as plain text. If they did, a reader
        // that never unpacked anything could still find programmes.
        ASSERT_FALSE(c.packed.contains("<programme")) << c.what;
        // A gzip stream is known by its first two bytes, so a chunk of one byte leaves the reader
        // unable to decide on the first call.
        for (const qsizetype chunk : {qsizetype(1), qsizetype(2), qsizetype(3), c.cut, c.packed.size()}) {
            SCOPED_TRACE(std::string(c.what) + " in chunks of " + std::to_string(chunk));
            const Read read = readInChunks(c.packed, chunk);
            EXPECT_EQ(read.complete, c.complete) << read.error.toStdString();
            // Where padding ends the stream early only the incomplete result is checked, not how
            // many titles came before it.
            if (c.complete)
                EXPECT_EQ(titlesRead(read), titles);
        }
    }
    // Feeds a reader directly to put an empty chunk before the first byte. That chunk must neither
    // fail nor settle whether the guide is packed. finish comes once, after the last bytes.
    XmltvReader reader;
    EXPECT_TRUE(reader.feed({}));
    EXPECT_TRUE(reader.feed(gzipMember(plain)));
    EXPECT_TRUE(reader.finish()) << reader.error().toStdString();
}

TEST(XmltvReader, TimesWithTheirOffsets)
{
    const auto utc = [](const char *iso) { return QDateTime::fromString(iso, Qt::ISODate).toSecsSinceEpoch(); };
    // A time that cannot be read is an empty optional and not 0, since 0 is itself a valid moment.
    // An offset is subtracted to reach UTC: 23:30 at +0100 is 22:30. Seconds may be missing,
    // minutes may not.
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
    // Half of the packed bytes end in the middle of the compressed stream. The error has to speak
    // of gzip, and the programmes unpacked before the cut must still be there.
    const Read cut = readInChunks(packed.left(packed.size() / 2), 1000);
    EXPECT_FALSE(cut.complete);
    EXPECT_TRUE(cut.error.contains("gzip")) << cut.error.toStdString();
    EXPECT_GT(cut.programmes.size(), 0);

    const QByteArray plain = realGuide("vantagetv.ee.content.xml");
    // The same cut in plain text leaves the XML unclosed, so the fault is found in the document
    // and not in the packing.
    const Read ended = readInChunks(plain.left(plain.size() / 2), 4096);
    EXPECT_FALSE(ended.complete);
    EXPECT_FALSE(ended.error.isEmpty());
    EXPECT_GT(ended.programmes.size(), 0);

    const Read broken = readInChunks("<tv><programme start=\"20261215000000\" channel=\"a\"><title>x</titel></tv>", 10);
    EXPECT_FALSE(broken.complete);
    EXPECT_TRUE(broken.error.contains("line 1")) << broken.error.toStdString();
}

} // namespace
