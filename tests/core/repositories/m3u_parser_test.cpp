#include "repositories/m3u_parser.h"

#include "storage/personal_lists.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const StreamHeaders &headers, std::ostream *os)
{
    *os << "{agent \"" << headers.userAgent.toStdString() << "\", referrer \"" << headers.referrer.toStdString() << '"';
    for (const auto &[name, value] : headers.others)
        *os << ", " << name.toStdString() << " \"" << value.toStdString() << '"';
    *os << '}';
}

namespace {

CatalogueLists parse(const QByteArray &playlist, const CatalogueMarks &marks = {}, const QUrl &address = {})
{
    return M3uParser::parse(playlist, marks, address);
}

QStringList ids(const QList<CategoryModelPtr> &categories)
{
    QStringList out;
    for (const CategoryModelPtr &c : categories)
        out << c->id;
    return out;
}

// The one record an entry became, whatever its kind.
struct Parsed {
    QString kind;
    QString title;
    QString categoryId;
    QString url;
};

Parsed onlyRecord(const CatalogueLists &catalogue)
{
    if (catalogue.movies.size() == 1 && catalogue.channels.isEmpty() && catalogue.series.isEmpty())
        return {"movie", catalogue.movies[0]->title, catalogue.movies[0]->categoryId,
                catalogue.movies[0]->m3uUrl.toString()};
    if (catalogue.channels.size() == 1 && catalogue.movies.isEmpty() && catalogue.series.isEmpty())
        return {"channel", catalogue.channels[0]->title, catalogue.channels[0]->categoryId,
                catalogue.channels[0]->m3uUrl.toString()};
    if (catalogue.series.size() == 1 && catalogue.series[0]->episods->size() == 1 && catalogue.movies.isEmpty()
        && catalogue.channels.isEmpty()) {
        const EpisodModelPtr &e = catalogue.series[0]->episods->at(0);
        return {"episode", e->title, catalogue.series[0]->categoryId, e->m3uUrl.toString()};
    }
    return {"none", {}, {}, {}};
}

TEST(M3uParser, OneEntryPerCase)
{
    const struct {
        const char *name;
        const char *playlist;
        Parsed expected;
    } cases[] = {
        {"attributes and tvg-name",
         "#EXTM3U\n#EXTINF:-1 tvg-name=\"News 24\" tvg-logo=\"http://l/n.png\" "
         "group-title=\"News\",Other\nhttp://h/live/u/p/1.ts\n",
         {"channel", "News 24", "News", "http://h/live/u/p/1.ts"}},
        {"option line before the URL",
         "#EXTINF:-1 tvg-name=\"A\" group-title=\"G\",A\n#EXTVLCOPT:http-user-agent=Box/1.0\nhttp://h/1.ts\n",
         {"channel", "A", "G", "http://h/1.ts"}},
        {"a directive naming a URL is not the stream",
         "#EXTINF:-1 tvg-id=\"x\",A\n#EXTVLCOPT:http-referrer=https://ref.example/\nhttps://h/a.m3u8\n",
         {"channel", "A", "Uncategorized", "https://h/a.m3u8"}},
        {"name after the group attribute",
         "#EXTINF:-1 tvg-name=\"\" group-title=\"News\",Evening News\nhttp://h/2.ts\n",
         {"channel", "Evening News", "News", "http://h/2.ts"}},
        {"standard title",
         "#EXTINF:-1 tvg-id=\"x\",Channel One\nhttp://h/3.ts\n",
         {"channel", "Channel One", "Uncategorized", "http://h/3.ts"}},
        {"standard title after a quoted comma, trimmed",
         "#EXTINF:-1 tvg-id=\"a,b\" tvg-logo=\"http://l/x.png\",  Channel Two \nhttp://h/4.ts\n",
         {"channel", "Channel Two", "Uncategorized", "http://h/4.ts"}},
        {"only a duration and a title",
         "#EXTINF:-1 tvg-id=\"\",x\n#EXTINF:-1,Plain Title\nhttp://h/5.ts\n",
         {"channel", "Plain Title", "Uncategorized", "http://h/5.ts"}},
        {"no name at all",
         "#EXTINF:-1 tvg-id=\"x\"\nhttp://h/6.ts\n",
         {"channel", "Unknown", "Uncategorized", "http://h/6.ts"}},
        {"channel group cut at its comma",
         "#EXTINF:-1 tvg-name=\"S\" group-title=\"Sports, HD\",S\nhttp://h/7.ts\n",
         {"channel", "S", "Sports", "http://h/7.ts"}},
        {"movie group kept whole",
         "#EXTINF:-1 tvg-name=\"M\" group-title=\"Sports, HD\",M\nhttp://h/movie/u/p/8.mkv\n",
         {"movie", "M", "Sports, HD", "http://h/movie/u/p/8.mkv"}},
        {"vod in the host name is no marker",
         "#EXTINF:-1 tvg-name=\"V\",V\nhttp://vodcdn.example/live/9.ts\n",
         {"channel", "V", "Uncategorized", "http://vodcdn.example/live/9.ts"}},
        {"=movie in the query",
         "#EXTINF:-1 tvg-name=\"Q\",Q\nhttp://h/play?type=movie&id=3\n",
         {"movie", "Q", "Uncategorized", "http://h/play?type=movie&id=3"}},
        {"series episode",
         "#EXTINF:-1 tvg-name=\"Show S01 E01\" group-title=\"Drama, HD\",Show\nhttp://h/series/u/p/10.mp4\n",
         {"episode", "Show S01 E01", "Drama", "http://h/series/u/p/10.mp4"}},
        {"CRLF lines",
         "#EXTM3U\r\n#EXTINF:-1 tvg-name=\"\" group-title=\"News\",Late News\r\nhttp://h/11.ts\r\n",
         {"channel", "Late News", "News", "http://h/11.ts"}},
        {"CRLF standard title and option line",
         "#EXTINF:-1 tvg-id=\"x\",Crlf One\r\n#EXTVLCOPT:http-user-agent=X\r\nhttp://h/12.ts\r\n",
         {"channel", "Crlf One", "Uncategorized", "http://h/12.ts"}},
        {"an equals sign leaves channel titles",
         "#EXTINF:-1 tvg-name=\"==News==\",x\nhttp://h/13.ts\n",
         {"channel", "News", "Uncategorized", "http://h/13.ts"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogueLists catalogue = parse(c.playlist);
        const Parsed got = onlyRecord(catalogue);
        EXPECT_EQ(got.kind, c.expected.kind);
        EXPECT_EQ(got.title, c.expected.title);
        EXPECT_EQ(got.categoryId, c.expected.categoryId);
        EXPECT_EQ(got.url, c.expected.url);
    }
}

TEST(M3uParser, EntriesWithoutAStreamAreSkipped)
{
    const struct {
        const char *name;
        const char *playlist;
    } cases[] = {
        {"only one line", "#EXTINF:-1 tvg-name=\"A\",A http://h/1.ts"},
        {"no http(s) line", "#EXTINF:-1 tvg-name=\"A\" tvg-logo=\"http://l/a.png\",A\nrtmp://h/live/1\n"},
        {"series episode without a season marker", "#EXTINF:-1 tvg-name=\"Show E01\",x\nhttp://h/series/1.mp4\n"},
        {"lower-case marker", "#EXTINF:-1 tvg-name=\"Show s01e01\",x\nhttp://h/series/1.mp4\n"},
        {"a relative address in a playlist with no address of its own", "#EXTINF:-1,A\nstream/a.m3u8\n"},
        {"an address that is only headers", "#EXTINF:-1,A\n|User-Agent=X\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogueLists catalogue = parse(c.playlist);
        EXPECT_TRUE(catalogue.movies.isEmpty() && catalogue.series.isEmpty() && catalogue.channels.isEmpty());
        // No category either, so not even the virtual ones.
        EXPECT_TRUE(catalogue.movieCategories.isEmpty() && catalogue.seriesCategories.isEmpty()
                    && catalogue.channelCategories.isEmpty());
    }
}

// The URL and request headers of the one record an entry became; empty headers for none.
std::pair<QString, StreamHeaders> onlyStream(const CatalogueLists &catalogue)
{
    auto of = [](const auto &record) {
        return std::pair{Utf8Text(record->m3uUrl).toString(),
                         record->streamHeaders ? *record->streamHeaders : StreamHeaders{}};
    };
    if (catalogue.movies.size() == 1)
        return of(catalogue.movies[0]);
    if (catalogue.channels.size() == 1)
        return of(catalogue.channels[0]);
    if (catalogue.series.size() == 1 && catalogue.series[0]->episods->size() == 1)
        return of(catalogue.series[0]->episods->at(0));
    return {};
}

TEST(M3uParser, TheUrlIsTheSecondLineOrElseTheLastUrlLine)
{
    const CatalogueLists catalogue = parse("#EXTINF:-1 tvg-name=\"A\",A\n"
                                           "http://h/first.ts\n"
                                           "http://h/second.ts\n"
                                           "#EXTINF:-1 tvg-name=\"B\",B\n"
                                           "#EXTGRP:x\n"
                                           "http://h/b1.ts\n"
                                           "\n"
                                           "http://h/b2.ts\n"
                                           "#EXTINF:-1,C\n"
                                           "c/second.ts\n"
                                           "http://h/c.ts\n"
                                           "#EXTINF:-1,D\n"
                                           "#EXTGRP:x\n"
                                           "http://h/d.ts\n"
                                           "d/last.ts\n"
                                           "#EXTINF:-1,E\n"
                                           "#EXTGRP:x\n"
                                           "e/1.ts\n"
                                           "e/2.ts\n",
                                           {}, QUrl("http://p/list.m3u"));
    ASSERT_EQ(catalogue.channels.size(), 5);
    EXPECT_EQ(catalogue.channels[0]->m3uUrl, "http://h/first.ts");
    EXPECT_EQ(catalogue.channels[1]->m3uUrl, "http://h/b2.ts");
    EXPECT_EQ(catalogue.channels[2]->m3uUrl, "http://p/c/second.ts");
    EXPECT_EQ(catalogue.channels[3]->m3uUrl, "http://h/d.ts") << "an absolute address before a relative one";
    EXPECT_EQ(catalogue.channels[4]->m3uUrl, "http://p/e/2.ts");
}

// What a TV tuner, a home server or a hand-made list writes: no attribute anywhere. Its
// entries read as an entry without attributes reads among others: title after the comma.
TEST(M3uParser, APlainPlaylistReadsAsItsEntriesDoAmongOthers)
{
    const QByteArray plain = "#EXTM3U\n"
                             "#EXTINF:-1,BBC One\n"
                             "http://h/1.ts\n"
                             "#EXTINF:0, Radio 4 \n"
                             "http://h/radio4.mp3\n"
                             "#EXTINF:-1,Holiday Film\n"
                             "http://h/movie/7.mkv\n"
                             "#EXTINF:-1,Show S01 E02\n"
                             "http://h/series/8.mkv\n"
                             "#EXTINF:-1\n"
                             "http://h/9.ts\n";
    const CatalogueLists alone = parse(plain);
    const CatalogueLists amongOthers =
        parse(plain + "#EXTINF:-1 tvg-name=\"Other\" group-title=\"Elsewhere\",Other\nhttp://h/movie/99.mkv\n");

    QStringList channels;
    for (const ChannelModelPtr &c : alone.channels)
        channels << c->id + " " + c->title + " " + c->categoryId + " " + c->m3uUrl.toString();
    EXPECT_EQ(channels, QStringList({alone.channels[0]->id + " BBC One Uncategorized http://h/1.ts",
                                     alone.channels[1]->id + " Radio 4 Uncategorized http://h/radio4.mp3",
                                     alone.channels[2]->id + " Unknown Uncategorized http://h/9.ts"}));
    ASSERT_EQ(alone.movies.size(), 1);
    EXPECT_EQ(alone.movies[0]->title, "Holiday Film");
    ASSERT_EQ(alone.series.size(), 1);
    EXPECT_EQ(alone.series[0]->episods->at(0)->title, "Show S01 E02");
    EXPECT_EQ(ids(alone.channelCategories), QStringList({"recent", "all", "favorites", "Uncategorized"}));

    // Entry for entry what the same entries give beside one with attributes.
    ASSERT_EQ(amongOthers.channels.size(), alone.channels.size());
    for (qsizetype i = 0; i < alone.channels.size(); ++i) {
        EXPECT_EQ(amongOthers.channels[i]->id, alone.channels[i]->id);
        EXPECT_EQ(amongOthers.channels[i]->title, alone.channels[i]->title);
        EXPECT_EQ(amongOthers.channels[i]->categoryId, alone.channels[i]->categoryId);
        EXPECT_EQ(amongOthers.channels[i]->m3uUrl, alone.channels[i]->m3uUrl);
    }
    ASSERT_EQ(amongOthers.movies.size(), 2);
    EXPECT_EQ(amongOthers.movies[0]->id, alone.movies[0]->id);
    EXPECT_EQ(amongOthers.movies[0]->title, alone.movies[0]->title);
    EXPECT_EQ(amongOthers.series[0]->episods->at(0)->id, alone.series[0]->episods->at(0)->id);
}

// Hand-edited playlists indent their lines and leave blanks behind them: the same playlist
// without them gives the same records. An indented option line naming an https referrer is
// an option, not the stream.
TEST(M3uParser, IndentedLinesReadAsIfTrimmed)
{
    const QByteArray flush = "#EXTM3U\n"
                             "#EXTINF:-1 group-title=\"News\",Indented One\n"
                             "#EXTVLCOPT:http-referrer=https://ref.example/page\n"
                             "#EXTVLCOPT:http-user-agent=Box/2.0\n"
                             "http://h/live/1.ts\n"
                             "#EXTINF:-1 tvg-name=\"Film\",Film\n"
                             "http://h/movie/2.mkv\n";
    const QByteArray indented = "#EXTM3U  \n"
                                "   #EXTINF:-1 group-title=\"News\",Indented One \t\n"
                                "\t  #EXTVLCOPT:http-referrer=https://ref.example/page  \n"
                                "  #EXTVLCOPT:http-user-agent=Box/2.0\r\n"
                                "    http://h/live/1.ts   \n"
                                " \t\n"
                                "  #EXTINF:-1 tvg-name=\"Film\",Film\r\n"
                                "\thttp://h/movie/2.mkv \r\n";
    const CatalogueLists expected = parse(flush);
    const CatalogueLists got = parse(indented);
    ASSERT_EQ(got.channels.size(), 1);
    ASSERT_EQ(got.movies.size(), 1);
    EXPECT_EQ(got.channels[0]->m3uUrl, "http://h/live/1.ts");
    EXPECT_EQ(got.channels[0]->title, "Indented One");
    EXPECT_EQ(got.channels[0]->categoryId, "News");
    ASSERT_TRUE(got.channels[0]->streamHeaders);
    EXPECT_EQ(*got.channels[0]->streamHeaders, (StreamHeaders{"Box/2.0", "https://ref.example/page"}));
    EXPECT_EQ(got.channels[0]->id, expected.channels[0]->id);
    EXPECT_EQ(got.movies[0]->m3uUrl, "http://h/movie/2.mkv");
    EXPECT_EQ(got.movies[0]->id, expected.movies[0]->id);
}

// An address without a scheme is relative to the playlist's own, as players of HLS and
// M3U take it; a local playlist's own is a file URL.
TEST(M3uParser, RelativeAddressesResolveAgainstThePlaylistsOwn)
{
    const struct {
        const char *playlist;
        const char *line;
        const char *expected;
    } cases[] = {
        {"http://h/lists/home.m3u", "stream/chunklist.m3u8", "http://h/lists/stream/chunklist.m3u8"},
        {"http://h/lists/home.m3u", "  /abs/1.ts  ", "http://h/abs/1.ts"},
        {"http://h/lists/sub/home.m3u", "../up/2.ts", "http://h/lists/up/2.ts"},
        {"https://h/lists/home.m3u", "//cdn.example/3.ts", "https://cdn.example/3.ts"},
        {"http://h/get.php?username=u&password=p", "live/4.ts?token=1", "http://h/live/4.ts?token=1"},
        {"http://h/lists/home.m3u", "My Films/Caf\xc3\xa9 1.mkv", "http://h/lists/My%20Films/Caf%C3%A9%201.mkv"},
        {"file:///home/u/tv/local.m3u", "rec/5.ts", "file:///home/u/tv/rec/5.ts"},
        {"http://h/lists/home.m3u", "6.ts|User-Agent=X", "http://h/lists/6.ts"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        const QByteArray playlist = "#EXTM3U\n#EXTINF:-1,Entry\n" + QByteArray(c.line) + "\n";
        const auto [url, headers] = onlyStream(parse(playlist, {}, QUrl(c.playlist)));
        EXPECT_EQ(url, QString::fromUtf8(c.expected));
    }
    // Another scheme is no relative address: still not one we open.
    EXPECT_EQ(onlyStream(parse("#EXTINF:-1,A\nrtmp://h/live/1\n", {}, QUrl("http://h/l.m3u"))).first, QString());
}

TEST(M3uParser, EntriesCarryTheRequestHeadersTheyAskFor)
{
    const struct {
        const char *name;
        const char *playlist;
        const char *url;
        StreamHeaders expected;
    } cases[] = {
        {"option lines, CRLF, before the URL",
         "#EXTINF:-1 tvg-name=\"A\",A\r\n#EXTVLCOPT:http-user-agent=Agent/1 (X11)\r\n"
         "#EXTVLCOPT:http-referrer=https://ref.example/page\r\nhttp://h/live/1.ts\r\n",
         "http://h/live/1.ts",
         {"Agent/1 (X11)", "https://ref.example/page"}},
        {"user-agent attribute",
         "#EXTINF:-1 tvg-name=\"M\" user-agent=\"UA one\",M\nhttp://h/movie/1.mkv\n",
         "http://h/movie/1.mkv",
         {"UA one", ""}},
        {"http-user-agent and http-referrer attributes",
         "#EXTINF:-1 tvg-name=\"Show S01 E01\" http-user-agent=\"UA2\" http-referrer=\"http://r/\",Show\n"
         "http://h/series/1.mkv\n",
         "http://h/series/1.mkv",
         {"UA2", "http://r/"}},
        {"an option line wins over the attribute",
         "#EXTINF:-1 tvg-name=\"A\" user-agent=\"Attr\",A\n#EXTVLCOPT:http-user-agent=Option\nhttp://h/live/2.ts\n",
         "http://h/live/2.ts",
         {"Option", ""}},
        {"other options and no headers",
         "#EXTINF:-1 tvg-name=\"A\",A\n#EXTVLCOPT:network-caching=1000\nhttp://h/live/3.ts\n",
         "http://h/live/3.ts",
         {}},
        {"none", "#EXTINF:-1 tvg-name=\"M\",M\nhttp://h/movie/2.mkv\n", "http://h/movie/2.mkv", {}},
        {"a quoted option value loses its quotes",
         "#EXTINF:-1,A\n#EXTVLCOPT:http-user-agent=\"Dalvik/2.1.0 (Linux)\"\n"
         "#EXTVLCOPT:http-referrer= \"https://ref.example/\" \nhttp://h/live/4.ts\n",
         "http://h/live/4.ts",
         {"Dalvik/2.1.0 (Linux)", "https://ref.example/"}},
        {"the address's pipe part, percent-decoded",
         "#EXTINF:-1,A\nhttp://h/live/"
         "5.ts|User-Agent=Mozilla%2F5.0%20(X11)&Referer=https%3A%2F%2Fref.example%2F%3Fa%3D1\n",
         "http://h/live/5.ts",
         {"Mozilla/5.0 (X11)", "https://ref.example/?a=1"}},
        {"other headers of the pipe part in their order, names as written",
         "#EXTINF:-1,A\nhttps://h/movie/6.mkv|origin=https://site.example&X-Token=a%3Db&referrer=http://r/\n",
         "https://h/movie/6.mkv",
         {"", "http://r/", {{"origin", "https://site.example"}, {"X-Token", "a=b"}}}},
        {"the pipe part wins over an option line, which wins over an attribute",
         "#EXTINF:-1 user-agent=\"Attr\" http-referrer=\"http://attr/\",A\n"
         "#EXTVLCOPT:http-user-agent=Option\nhttp://h/live/7.ts|User-Agent=Pipe\n",
         "http://h/live/7.ts",
         {"Pipe", "http://attr/"}},
        {"a CR or LF in a pipe value drops that header only",
         "#EXTINF:-1,A\nhttp://h/live/8.ts|User-Agent=A%0D%0AX-Injected:%201&Origin=http://o/&"
         "Referer=http://r/%0a&X-Tab=a%09b\n",
         "http://h/live/8.ts",
         {"", "", {{"Origin", "http://o/"}}}},
        {"a CR inside an option line drops it; the attribute stands",
         "#EXTINF:-1 user-agent=\"Attr\",A\n#EXTVLCOPT:http-user-agent=Opt\rX-Injected: 1\n"
         "#EXTVLCOPT:http-referrer=http://r/\x7f\nhttp://h/live/9.ts\n",
         "http://h/live/9.ts",
         {"Attr", ""}},
        {"names that are no HTTP token, empty values and the engine's own headers are dropped",
         "#EXTINF:-1,A\nhttp://h/live/10.ts|Bad Name=1&Bad%3AName=2&=3&X-Empty=&noequals&Host=evil.example&"
         "range=bytes=0-&Content-Length=0&Transfer-Encoding=chunked&Connection=close&Cookie=k=v\n",
         "http://h/live/10.ts",
         {"", "", {{"Cookie", "k=v"}}}},
        {"a repeated name keeps its last value",
         "#EXTINF:-1,A\nhttp://h/live/11.ts|Origin=http://one/&ORIGIN=http://two/\n",
         "http://h/live/11.ts",
         {"", "", {{"Origin", "http://two/"}}}},
        {"an empty pipe part", "#EXTINF:-1,A\nhttp://h/live/12.ts|\n", "http://h/live/12.ts", {}},
    };
    for (const auto &c : cases) {
        const auto [url, headers] = onlyStream(parse(c.playlist));
        EXPECT_EQ(url, QString::fromUtf8(c.url)) << c.name;
        EXPECT_EQ(headers, c.expected) << c.name;
    }
}

TEST(M3uParser, EntriesWithoutHeadersHoldNoneAndEqualHeadersAreShared)
{
    const CatalogueLists catalogue = parse("#EXTINF:-1 tvg-name=\"A\" http-referrer=\"http://r/\",A\nhttp://h/1.ts\n"
                                           "#EXTINF:-1 tvg-name=\"B\" http-referrer=\"http://r/\",B\nhttp://h/2.ts\n"
                                           "#EXTINF:-1 tvg-name=\"C\",C\nhttp://h/3.ts\n");
    ASSERT_EQ(catalogue.channels.size(), 3);
    ASSERT_TRUE(catalogue.channels[0]->streamHeaders);
    EXPECT_EQ(catalogue.channels[0]->streamHeaders, catalogue.channels[1]->streamHeaders);
    EXPECT_EQ(catalogue.channels[2]->streamHeaders, nullptr);
}

QByteArray episodes(std::initializer_list<const char *> names)
{
    QByteArray playlist = "#EXTM3U\n";
    int n = 0;
    for (const char *name : names) {
        const bool movie = QByteArray(name) == "MOVIE";
        playlist += "#EXTINF:-1 tvg-name=\"" + QByteArray(name) + "\" tvg-logo=\"http://l/" + QByteArray::number(n)
                    + ".png\" group-title=\"Shows\"," + name + "\n";
        playlist += (movie ? "http://h/movie/" : "http://h/series/") + QByteArray::number(n++) + ".mp4\n";
    }
    return playlist;
}

QString seasonsOf(const ContentModel &series)
{
    QStringList out;
    for (const SeasonModelPtr &s : *series.seasons)
        out << s->title + "/" + s->seasonNumber;
    return out.join(", ");
}

TEST(M3uParser, AdjacentEpisodesMakeOneSeriesWithItsSeasons)
{
    const CatalogueLists catalogue = parse(episodes({"Show S01 E01", "Show S01 E02", "Show S02 E01"}));
    ASSERT_EQ(catalogue.series.size(), 1);
    const ContentModel &show = *catalogue.series[0];
    EXPECT_EQ(show.id, "Show");
    EXPECT_EQ(show.title, "Show ");
    EXPECT_EQ(show.categoryId, "Shows");
    EXPECT_EQ(show.icon, "");
    EXPECT_EQ(seasonsOf(show), "Season 1/1, Season 2/2");
    ASSERT_EQ(show.episods->size(), 3);
    const EpisodModel &last = *show.episods->at(2);
    EXPECT_EQ(last.title, "Show S02 E01");
    EXPECT_EQ(last.seriesId, "Show");
    EXPECT_EQ(last.season, "2");
    EXPECT_EQ(last.icon, "http://l/2.png");
    EXPECT_EQ(last.m3uUrl, "http://h/series/2.mp4");
    EXPECT_EQ(last.extension, "mp4");
    EXPECT_EQ(ids(catalogue.seriesCategories), QStringList({"recent", "all", "favorites", "Shows"}));
}

TEST(M3uParser, GroupingGoesByAdjacencyInTheSeriesList)
{
    const struct {
        const char *name;
        std::initializer_list<const char *> entries;
        QStringList series; // id: seasons
    } cases[] = {
        {"interrupted by another series",
         {"A S01E01", "B S01E01", "A S01E02"},
         {"A: Season 1/1", "B: Season 1/1", "A: Season 1/1"}},
        {"a movie in between does not interrupt", {"A S01E01", "MOVIE", "A S01E02"}, {"A: Season 1/1"}},
        {"a season that comes back is listed again",
         {"A S01E01", "A S02E01", "A S01E02"},
         {"A: Season 1/1, Season 2/2, Season 1/1"}},
        {"S10 and S00", {"A S10E01", "A S00E01"}, {"A: Season 10/10, Season 0/0"}},
        {"spaces and dashes leave the id", {"Doctor - Who S01E01", "Doctor-Who S01E02"}, {"DoctorWho: Season 1/1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CatalogueLists catalogue = parse(episodes(c.entries));
        QStringList got;
        for (const ContentModelPtr &s : catalogue.series)
            got << s->id + ": " + seasonsOf(*s);
        EXPECT_EQ(got, c.series);
    }
}

// The personal lists join entries with "," and split episode keys at "-" and ":".
TEST(M3uParser, SeriesIdsHoldNoListSeparatorAndStayTheSame)
{
    const struct {
        const char *title;
        const char *id;
    } cases[] = {
        {"Show", "Show"}, // a plain title keeps the id stored lists hold
        {"100% Pure", "100%Pure"},
        {"Ünïcode Tïtle", "ÜnïcodeTïtle"},
        {"EN: Show, Part 2", "EN%3AShow%2CPart2"},
        {"A:B 50% - C", "A%3AB50%25C"},
        {"A,B", "A%2CB"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        const QByteArray title(c.title);
        const CatalogueLists first = parse(episodes({title + " S01E01", title + " S01E02"}));
        ASSERT_EQ(first.series.size(), 1);
        const QString id = first.series[0]->id;
        EXPECT_EQ(id, QString::fromUtf8(c.id));
        EXPECT_EQ(first.series[0]->episods->at(1)->seriesId, id);
        EXPECT_EQ(parse(episodes({title + " S02E01"})).series[0]->id, id);

        const QString episode = first.series[0]->episods->at(1)->id;
        const QString key = PersonalLists::episodeKey(id, episode);
        EXPECT_EQ(QStringList({id, key}).join(',').split(','), QStringList({id, key}));
        EXPECT_EQ(PersonalLists::splitEpisodeKey(key).seriesId, id);
        EXPECT_EQ(PersonalLists::splitEpisodeKey(key).episodeId, episode);
        const QString resume = PersonalLists::continueEntry(PersonalLists::episodeContinueId(id, episode), 0.37);
        EXPECT_EQ(PersonalLists::episodeIdOfContinueId(PersonalLists::idOf(resume)), episode);
        EXPECT_EQ(PersonalLists::progressOf(resume), 0.37);

        CatalogueMarks marks;
        marks.series.favorites = {id};
        marks.episods.favorites = {key};
        const CatalogueLists marked = parse(episodes({title + " S01E01", title + " S01E02"}), marks);
        EXPECT_TRUE(marked.series[0]->liked);
        EXPECT_TRUE(marked.series[0]->episods->at(1)->liked);
    }
}

TEST(M3uParser, CategoriesInFirstSeenOrderAfterTheVirtualOnes)
{
    const CatalogueLists catalogue =
        parse("#EXTINF:-1 tvg-name=\"m1\" group-title=\"Drama\",m1\nhttp://h/movie/1.mp4\n"
              "#EXTINF:-1 tvg-name=\"m2\" group-title=\"Action\",m2\nhttp://h/movie/2.mp4\n"
              "#EXTINF:-1 tvg-name=\"m3\" group-title=\"Drama\",m3\nhttp://h/movie/3.mp4\n"
              "#EXTINF:-1 tvg-name=\"c1\",c1\nhttp://h/1.ts\n");
    EXPECT_EQ(ids(catalogue.movieCategories),
              QStringList({"continue-watching", "all", "favorites", "Drama", "Action"}));
    QStringList titles;
    for (const CategoryModelPtr &c : catalogue.movieCategories)
        titles << c->title;
    EXPECT_EQ(titles, QStringList({"Resume to Watch", "ALL", "Favorites", "Drama", "Action"}));
    EXPECT_EQ(ids(catalogue.channelCategories), QStringList({"recent", "all", "favorites", "Uncategorized"}));
    EXPECT_EQ(catalogue.channelCategories[0]->title, "Recently Viewed");
    EXPECT_TRUE(catalogue.seriesCategories.isEmpty());
    // Records of one category share its id text rather than holding copies.
    EXPECT_TRUE(catalogue.movies[0]->categoryId.isSharedWith(catalogue.movies[2]->categoryId));
}

QStringList entryIds(const CatalogueLists &catalogue)
{
    QStringList out;
    for (const ContentModelPtr &m : catalogue.movies)
        out << m->id;
    for (const ChannelModelPtr &c : catalogue.channels)
        out << c->id;
    for (const ContentModelPtr &s : catalogue.series) {
        for (const EpisodModelPtr &e : *s->episods)
            out << e->id;
    }
    return out;
}

TEST(M3uParser, IdsStayWithTheEntryWhenThePlaylistChanges)
{
    const QByteArray movie = "#EXTINF:-1 tvg-name=\"Film\",Film\nhttp://h/movie/1.mp4\n";
    const QByteArray channel = "#EXTINF:-1 tvg-name=\"One\",One\nhttp://h/1.ts\n";
    const QByteArray episode = "#EXTINF:-1 tvg-name=\"Show S01E01\",x\nhttp://h/series/1.mp4\n";
    const QByteArray inserted = "#EXTINF:-1 tvg-name=\"New\",New\nhttp://h/2.ts\n";

    const QStringList before = entryIds(parse("#EXTM3U\n" + movie + channel + episode));
    const QStringList after = entryIds(parse("#EXTM3U\n" + inserted + episode + channel + movie));
    ASSERT_EQ(before.size(), 3);
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after[0], before[0]); // the movie
    EXPECT_EQ(after[2], before[1]); // the channel, behind the inserted one
    EXPECT_EQ(after[3], before[2]); // the episode
    EXPECT_NE(after[1], before[1]);
    // Hex only, so the personal lists' "," "-" ":" forms still split right.
    const QRegularExpression hex("^[0-9a-f]{16}$");
    for (const QString &id : after)
        EXPECT_TRUE(hex.match(id).hasMatch()) << id.toStdString();

    // Same URL, other name: another entry.
    const QStringList renamed = entryIds(parse("#EXTINF:-1 tvg-name=\"Film 2\",x\nhttp://h/movie/1.mp4\n"));
    EXPECT_NE(renamed[0], before[0]);
}

TEST(M3uParser, RepeatedEntriesGetDistinctIdsAndTheFirstKeepsItsOwn)
{
    const QByteArray channel = "#EXTINF:-1 tvg-name=\"One\",One\nhttp://h/1.ts\n";
    const QString alone = entryIds(parse(channel))[0];
    const QStringList repeated = entryIds(parse(channel + channel + channel));
    ASSERT_EQ(repeated.size(), 3);
    EXPECT_EQ(repeated[0], alone);
    EXPECT_EQ(QSet<QString>(repeated.begin(), repeated.end()).size(), 3);
    // And they stay what they were on the next load.
    EXPECT_EQ(entryIds(parse(channel + channel + channel)), repeated);
}

TEST(M3uParser, PersonalListsSetTheFlags)
{
    const QByteArray playlist = "#EXTINF:-1 tvg-name=\"Film\",x\nhttp://h/movie/1.mp4\n"
                                "#EXTINF:-1 tvg-name=\"Film 2\",x\nhttp://h/movie/2.mp4\n"
                                "#EXTINF:-1 tvg-name=\"One\",x\nhttp://h/1.ts\n"
                                "#EXTINF:-1 tvg-name=\"Show S01E01\",x\nhttp://h/series/1.mp4\n"
                                "#EXTINF:-1 tvg-name=\"Show S01E02\",x\nhttp://h/series/2.mp4\n";
    const CatalogueLists plain = parse(playlist);
    const QString film = plain.movies[0]->id;
    const QString channel = plain.channels[0]->id;
    const QString episode2 = plain.series[0]->episods->at(1)->id;

    CatalogueMarks marks;
    marks.movies.favorites = {film};
    marks.movies.watched = {QString(), film};
    marks.channels.watched = {channel};
    marks.series.favorites = {"Show"};
    marks.episods.favorites = {"Show-" + episode2};
    marks.episods.watched = {episode2}; // without the series id: no match
    const CatalogueLists marked = parse(playlist, marks);

    EXPECT_TRUE(marked.movies[0]->liked);
    EXPECT_TRUE(marked.movies[0]->watched);
    EXPECT_FALSE(marked.movies[1]->liked || marked.movies[1]->watched);
    EXPECT_FALSE(marked.channels[0]->liked);
    EXPECT_TRUE(marked.channels[0]->watched);
    EXPECT_TRUE(marked.series[0]->liked);
    EXPECT_FALSE(marked.series[0]->watched);
    EXPECT_FALSE(marked.series[0]->episods->at(0)->liked);
    EXPECT_TRUE(marked.series[0]->episods->at(1)->liked);
    EXPECT_FALSE(marked.series[0]->episods->at(1)->watched);
    EXPECT_EQ(marked.movies[0]->progress, 0.0);
}

// ---- Real playlists ----

struct ExpectedEntry {
    QString url;
    bool hasTitle = false; // a non-empty text after the attributes' comma
};

// What a reader of the playlist sees: each "#EXTINF:" line, then its first line
// that is not a directive: an http(s) address, or one relative to the playlist's own.
QList<ExpectedEntry> httpEntries(const QByteArray &playlist, const QUrl &address)
{
    QList<ExpectedEntry> out;
    const QList<QByteArray> lines = playlist.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith("#EXTINF:"))
            continue;
        const QString info = QString::fromUtf8(lines[i]).trimmed();
        for (qsizetype j = i + 1; j < lines.size() && !lines[j].startsWith("#EXTINF:"); ++j) {
            const QString line = QString::fromUtf8(lines[j]).trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const bool relative = QUrl(line).scheme().isEmpty();
            if (line.startsWith("http://") || line.startsWith("https://") || relative) {
                const qsizetype comma =
                    info.lastIndexOf('"') < 0 ? info.indexOf(',') : info.indexOf(',', info.lastIndexOf('"'));
                out.append({relative ? QString::fromUtf8(address.resolved(QUrl(line)).toEncoded()) : line,
                            comma >= 0 && !info.mid(comma + 1).trimmed().isEmpty()});
            }
            break;
        }
    }
    return out;
}

TEST(M3uParser, RealPlaylistsLoseNoEntry)
{
    const QString root = QStringLiteral(NORVEL_SOURCE_DIR "/../shared/testdata/m3u");
    // The shared test data sits beside the checkout, not inside it.
    if (!QDir(root).exists())
        GTEST_SKIP() << "no shared playlists at " << root.toStdString();
    QDirIterator files(root, {"*.m3u"}, QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray playlist = file.readAll();
        const QUrl address = QUrl::fromLocalFile(path);
        const CatalogueLists catalogue = parse(playlist, {}, address);

        QStringList got;
        QStringList titles;
        const auto take = [&](const QString &url, const QString &title) {
            got << url;
            titles << title;
        };
        for (const ChannelModelPtr &c : catalogue.channels)
            take(c->m3uUrl.toString(), c->title);
        for (const ContentModelPtr &m : catalogue.movies)
            take(m->m3uUrl.toString(), m->title);
        for (const ContentModelPtr &s : catalogue.series) {
            for (const EpisodModelPtr &e : *s->episods)
                take(e->m3uUrl.toString(), e->title);
        }
        QStringList expected;
        bool everyEntryTitled = true;
        for (const ExpectedEntry &e : httpEntries(playlist, address)) {
            expected << e.url;
            everyEntryTitled = everyEntryTitled && e.hasTitle;
        }
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected);
        if (everyEntryTitled) {
            EXPECT_FALSE(titles.contains("Unknown"));
        }
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no playlists under " << root.toStdString();
}

} // namespace

namespace {

// What the guide needs of a playlist: the guides its header names, each channel's
// tvg-id, and the archive a channel names.
TEST(M3uParser, GuideAddressesChannelIdsAndArchives)
{
    const CatalogueLists catalogue =
        parse("#EXTM3U url-tvg=\"http://g/a.xml.gz, http://g/b.xml\" x-tvg-url=\"http://g/b.xml,http://g/c.xml\"\n"
              "#EXTINF:-1 tvg-id=\"one.uk\" tvg-name=\"One\" catchup=\"Shift\" catchup-days=\"3\",One\n"
              "http://h/live/1.ts\n"
              "#EXTINF:-1 tvg-id=\"two.uk\" tvg-name=\"Two\" catchup=\"default\" "
              "catchup-source=\"http://arc/2?s={utc}&d={duration}\" tvg-rec=\"5\",Two\n"
              "http://h/live/2.ts\n"
              "#EXTINF:-1 tvg-name=\"Three\" catchup=\"xc\",Three\n"
              "http://h/live/3.ts\n"
              "#EXTINF:-1 tvg-name=\"Four\" tvg-rec=\"2\",Four\n"
              "http://h/live/4.ts\n");
    EXPECT_EQ(catalogue.guideUrls, (QStringList{"http://g/a.xml.gz", "http://g/b.xml", "http://g/c.xml"}));
    ASSERT_EQ(catalogue.channels.size(), 4);
    const auto &c = catalogue.channels;
    EXPECT_EQ(c[0]->epgId, QStringLiteral("one.uk"));
    EXPECT_EQ(c[0]->catchUp, (CatchUpSource{"shift", "", 3}));
    EXPECT_EQ(c[1]->catchUp, (CatchUpSource{"default", "http://arc/2?s={utc}&d={duration}", 5})) << "tvg-rec as days";
    EXPECT_EQ(c[2]->catchUp.days, 7) << "no days named: a week";
    EXPECT_TRUE(c[0]->tvArchive && c[1]->tvArchive && c[2]->tvArchive);
    EXPECT_FALSE(c[3]->tvArchive) << "days without a way to the archive";
    EXPECT_TRUE(c[3]->epgId.isEmpty());
}

} // namespace
