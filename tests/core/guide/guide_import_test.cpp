// Guides into the store: a real guide whole, channels found by tvg-id and by name, a
// channel's programmes by time, and a cut, broken or endless guide that leaves the
// previous one in place.
#include "guide/guide_import.h"
#include "real_guides.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Feeds the guide in pieces of 4096 bytes, so tags and packed data are cut at arbitrary places;
// 5000 bytes arrive as 4096 and 904. Feeding stops at the first refusal, but finish() is called
// either way, as it gives the result and the error.
GuideImport::Result import(GuideStore &store, const QByteArray &bytes, GuideImport::Limits limits = {})
{
    GuideImport import(store, limits);
    for (qsizetype at = 0; at < bytes.size(); at += 4096) {
        if (!import.feed(QByteArrayView(bytes.constData() + at, std::min<qsizetype>(4096, bytes.size() - at))))
            break;
    }
    return import.finish();
}

struct GuideImportTest : ::testing::Test {
    QTemporaryDir dir;
    // Declared after dir, so the store is closed before its directory is removed.
    std::unique_ptr<GuideStore> store;

    void SetUp() override
    {
        QString error;
        store = GuideStore::open(dir.filePath("guide.sqlite"), &error);
        ASSERT_TRUE(store) << error.toStdString();
    }
};

TEST_F(GuideImportTest, ARealGuideWholeWithChannelsByIdAndByName)
{
    NEEDS_REAL_GUIDES();
    // The plain copy is only counted, while the packed one is imported. The number of opening tags
    // thus checks the import without using its parser.
    const QByteArray plain = realGuide("epg.iptvx.one.content.xml");
    const GuideImport::Result result = import(*store, realGuide("epg.iptvx.one.content.xml.gz"));
    ASSERT_TRUE(result.complete) << result.error.toStdString();
    EXPECT_EQ(store->programmeCount(), plain.count("<programme "));
    EXPECT_EQ(result.programmes, store->programmeCount());

    // A known id settles it and the name does not matter. With an empty id the name is looked up,
    // and when neither is known the answer is empty.
    EXPECT_EQ(store->channelFor("12-omsk", "whatever"), QStringLiteral("12-omsk"));
    EXPECT_EQ(store->channelFor("", "12 Канал (Омск) HD"), QStringLiteral("12-omsk")) << "by a display name";
    EXPECT_EQ(store->channelFor("nowhere", "Nothing Like It"), QString());

    // 2025-09-22 01:45 +0300 is 2025-09-21 22:45 UTC: the first programme, 75 minutes.
    const QList<GuideProgramme> early = store->programmes("12-omsk", 1758494700, 1758494700 + 60);
    ASSERT_FALSE(early.isEmpty());
    EXPECT_EQ(early.first().start, 1758494700);
    // The programme runs far past the one-minute window asked for: it is returned with its full
    // times, not cut to the window.
    EXPECT_EQ(early.first().stop, 1758494700 + 75 * 60);
    EXPECT_EQ(early.first().title, QStringLiteral("д/с Необыкновенные люди"));
}

TEST_F(GuideImportTest, ACutBrokenOrEndlessGuideKeepsThePreviousOne)
{
    NEEDS_REAL_GUIDES();
    ASSERT_TRUE(import(*store, realGuide("vantagetv.ee.content.xml")).complete);
    const qint64 before = store->programmeCount();
    // With nothing stored, the equal counts below would prove nothing.
    ASSERT_GT(before, 0);

    const QByteArray packed = realGuide("epg.iptvx.one.content.xml.gz");
    // Half of the packed file ends inside the gzip stream, so the error has to come from
    // unpacking.
    const GuideImport::Result cut = import(*store, packed.left(packed.size() / 2));
    EXPECT_FALSE(cut.complete);
    EXPECT_TRUE(cut.error.contains("gzip")) << cut.error.toStdString();
    EXPECT_EQ(store->programmeCount(), before);

    // The programme element is never closed, so the document is not well-formed.
    const GuideImport::Result broken = import(*store, "<tv><programme start=\"20261215000000\" channel=\"a\"></tv>");
    EXPECT_FALSE(broken.complete);
    EXPECT_EQ(store->programmeCount(), before);

    // A guide that never ends: programme after programme past the limit.
    GuideImport endless(*store, {.maxBytes = 1 << 20, .maxMs = 60000});
    bool going = endless.feed("<tv>");
    // One programme is 116 bytes, so the limit of 1048576 bytes is passed after about 9040 of
    // them. The 100000 rounds only keep the loop finite if the limit does not act.
    const QByteArray programme = "<programme start=\"20261215000000 +0000\" stop=\"20261215010000 +0000\" "
                                 "channel=\"loop\"><title>Again</title></programme>\n";
    for (int i = 0; going && i < 100000; ++i)
        going = endless.feed(programme);
    EXPECT_FALSE(going) << "stopped by the limit";
    const GuideImport::Result stopped = endless.finish();
    EXPECT_FALSE(stopped.complete);
    EXPECT_TRUE(stopped.error.contains("larger than 1 MB")) << stopped.error.toStdString();
    EXPECT_EQ(store->programmeCount(), before);
}

TEST_F(GuideImportTest, SeveralGuidesMakeOneEachChannelFromTheFirstGuideThatHasIt)
{
    // With whole set to false the closing tag is left out, which makes a guide that breaks off
    // after complete programmes.
    const auto guide = [](std::initializer_list<const char *> channels, const char *title, bool whole = true) {
        QByteArray xml = "<tv>";
        for (const char *channel : channels)
            xml += QByteArray("<programme start=\"20261215000000 +0000\" stop=\"20261215010000 +0000\" channel=\"")
                   + channel + "\"><title>" + title + "</title></programme>";
        return whole ? xml + "</tv>" : xml;
    };
    // One import takes four guides in turn, with nextSource() between them: a whole one, one cut
    // short, one stopped by an error and another whole one. finish() closes the last.
    GuideImport import(*store);
    EXPECT_TRUE(import.feed(guide({"a", "b"}, "first")));
    import.nextSource();
    import.feed(guide({"c"}, "cut", false));
    import.nextSource();
    import.stop("the guide server answered 404");
    import.nextSource();
    EXPECT_TRUE(import.feed(guide({"a", "d"}, "last")));
    const GuideImport::Result result = import.finish();
    ASSERT_TRUE(result.complete) << result.error.toStdString();
    // Counted are a and b from the first guide and d from the last. The second a and the c of the
    // cut guide are not.
    EXPECT_EQ(result.programmes, 3);
    EXPECT_EQ(store->programmeCount(), 3);
    const auto titleOf = [&](const char *channel) {
        // 1797292800 is 2026-12-15 00:00 UTC, the start of every programme here. Unless exactly
        // one is found the count is returned as text, so "0" means none and "2" would show a
        // duplicate.
        const QList<GuideProgramme> programmes = store->programmes(channel, 1797292800, 1797292800 + 60);
        return programmes.size() == 1 ? programmes[0].title : QString::number(programmes.size());
    };
    EXPECT_EQ(titleOf("a"), "first") << "the first guide that has the channel";
    EXPECT_EQ(titleOf("b"), "first");
    EXPECT_EQ(titleOf("c"), "0") << "nothing of a guide that did not end";
    EXPECT_EQ(titleOf("d"), "last");
    // Guides are numbered from 1 in the order fed. Their errors are kept although the result is
    // complete, since other guides did end properly.
    EXPECT_EQ(result.error, "guide 2: the guide ends before its document does\nguide 3: the guide server answered 404");
}

TEST(GuideStore, NameKeys)
{
    // Case, spaces, brackets and quality marks such as HD, FHD and 4K do not count. A name that is
    // nothing but such a mark keeps it, so "HD" does not become an empty key.
    const std::pair<const char *, const char *> cases[] = {
        {"BBC One HD", "bbcone"},       {"bbc one", "bbcone"}, {"CNN International FHD", "cnninternational"},
        {"Das Erste (4K)", "daserste"}, {"HD", "hd"},          {"Первый канал", "первыйканал"},
    };
    for (const auto &[name, key] : cases)
        EXPECT_EQ(GuideStore::nameKey(QString::fromUtf8(name)), QString::fromUtf8(key)) << name;
}

} // namespace
