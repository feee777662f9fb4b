// norvel-inspect m3u: what the app makes of a playlist, for a person to read.
#include "support/provider_fixture.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "inspect_run.h"

#include <gtest/gtest.h>

namespace {

// The size the summary gives a list, -1 when it names none.
int listSize(const QByteArray &summary, const QString &list)
{
    // The list name goes into the pattern unescaped, so it must hold no regex characters.
    // Demanding white space after it keeps "series" from matching the "series_categories" row; a
    // row such as "channels    4" yields 4.
    const auto match = QRegularExpression("^" + list + R"(\s+(\d+)$)", QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(summary));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// norvel-inspect m3u --json on a playlist file holding these bytes, and its output read.
struct JsonRun {
    ToolRun run;
    // Starts out as NoError and stays so if the playlist could not be written, so callers check
    // run.exitCode before they trust this.
    QJsonParseError parse{};
    QJsonObject lists;
    QString path; // of the playlist file, gone by now
};

// Writes the bytes to a temporary file, runs the tool on it and parses its standard output. The
// directory is deleted on return, so only the path text survives for the caller. When writing
// fails the tool is never run, and the caller's exit code check reports it.
JsonRun inspectJson(const QByteArray &playlist)
{
    // Declared before the file so that it is destroyed after it: the file is closed by the time
    // the directory is removed.
    QTemporaryDir dir;
    const QString path = dir.filePath("list.m3u");
    QFile file(path);
    JsonRun json;
    json.path = path;
    if (!file.open(QIODevice::WriteOnly) || file.write(playlist) != playlist.size())
        return json; // exit code -1
    // QFile buffers its writes; closing flushes them, so the tool reads the whole playlist and not
    // a shortened one.
    file.close();
    json.run = inspect({"m3u", path, "--json"});
    // Output that is not JSON gives a null document, whose object() is empty, while the reason is
    // kept in json.parse.
    json.lists = QJsonDocument::fromJson(json.run.out, &json.parse).object();
    return json;
}

TEST(NorvelInspectM3u, JsonHasTheSixListsWithTheRecordsMemberNames)
{
    const JsonRun json =
        inspectJson("#EXTM3U\r\n"
                    "#EXTINF:-1 tvg-id=\"n\" tvg-logo=\"http://l/n.png\" group-title=\"News, HD\",News \"One\"\r\n"
                    "http://h/live/u/p/1.ts\r\n"
                    "#EXTINF:-1 tvg-name=\"Film\" group-title=\"Films\",Film\r\n"
                    "http://h/movie/u/p/2.mkv\r\n"
                    "#EXTINF:-1 tvg-name=\"Show S02 E01\" tvg-logo=\"http://l/s.png\" group-title=\"Shows\",x\r\n"
                    "http://h/series/u/p/3.mp4\r\n");
    const ToolRun &run = json.run;
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(json.parse.error, QJsonParseError::NoError) << json.parse.errorString().toStdString();
    const QJsonObject &lists = json.lists;
    // QJsonObject returns its keys sorted, so this is alphabetical order and says nothing of the
    // order printed. Comparing the full list also fails on an extra key.
    EXPECT_EQ(lists.keys(), QStringList({"channel_categories", "channels", "movie_categories", "movies", "series",
                                         "series_categories"}));

    const QJsonObject channel = lists["channels"][0].toObject();
    // The title begins after the comma that follows the closing quote of group-title, not at the
    // comma inside "News, HD", and keeps its own quotes.
    EXPECT_EQ(channel["title"].toString(), "News \"One\"");
    // Of the group "News, HD" only the part before the comma is expected as the category.
    EXPECT_EQ(channel["categoryId"].toString(), "News");
    EXPECT_EQ(channel["icon"].toString(), "http://l/n.png");
    EXPECT_EQ(channel["m3uUrl"].toString(), "http://h/live/u/p/1.ts");
    // The default of true makes a missing or non-boolean member fail, where a plain toBool() would
    // give false and pass.
    EXPECT_EQ(channel["tvArchive"].toBool(true), false);
    EXPECT_EQ(channel["id"].toString().size(), 16);
    EXPECT_EQ(lists["movies"][0]["categoryId"].toString(), "Films");
    // Indexes 0 to 2 are taken by the virtual categories, so the playlist's first own group stands
    // at 3.
    EXPECT_EQ(lists["movie_categories"][3]["title"].toString(), "Films");

    const QJsonObject series = lists["series"][0].toObject();
    // The title after the comma is just "x", so the series name and season can only come from
    // tvg-name: "Show S02 E01" splits into the id "Show" and season 2, with the leading zero
    // dropped.
    EXPECT_EQ(series["id"].toString(), "Show");
    EXPECT_EQ(series["seasons"][0].toObject(), QJsonObject({{"title", "Season 2"}, {"seasonNumber", "2"}}));
    const QJsonObject episode = series["episods"][0].toObject();
    EXPECT_EQ(episode["seriesId"].toString(), "Show");
    EXPECT_EQ(episode["season"].toString(), "2");
    EXPECT_EQ(episode["icon"].toString(), "http://l/s.png");
    EXPECT_EQ(episode["m3uUrl"].toString(), "http://h/series/u/p/3.mp4");

    // The summary stays out of the JSON.
    EXPECT_EQ(listSize(run.err, "channels"), 1);
    EXPECT_TRUE(run.err.contains("peak memory:"));
}

// Addresses go out from the UTF-8 the records keep: escaped where JSON needs it, other
// letters as they are, and bytes that are not UTF-8 replaced so the output stays JSON.
TEST(NorvelInspectM3u, JsonAddressesAreEscapedAndValidUtf8)
{
    // The bytes c3 a9 are a valid UTF-8 letter and must pass unchanged, whereas ff can never occur
    // in UTF-8. The backslash, quotes and tab are characters that JSON has to escape.
    const JsonRun json = inspectJson("#EXTM3U\n"
                                     "#EXTINF:-1 tvg-logo=\"http://l/caf\xc3\xa9\\a.png\" group-title=\"News\",One\n"
                                     "http://h/live/\"q\"/1.ts\n"
                                     "#EXTINF:-1 group-title=\"News\",Two\n"
                                     "http://h/live/\xff\tx/2.ts\n");
    const ToolRun &run = json.run;
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(json.parse.error, QJsonParseError::NoError) << json.parse.errorString().toStdString();
    const QJsonObject &lists = json.lists;
    EXPECT_EQ(lists["channels"][0]["icon"].toString(), QString::fromUtf8("http://l/caf\xc3\xa9\\a.png"));
    EXPECT_EQ(lists["channels"][0]["m3uUrl"].toString(), "http://h/live/\"q\"/1.ts");
    // The single byte ff comes back as ef bf bd, the UTF-8 form of the replacement character
    // U+FFFD, and the tab after it survives.
    EXPECT_EQ(lists["channels"][1]["m3uUrl"].toString(), QString::fromUtf8("http://h/live/\xef\xbf\xbd\tx/2.ts"));
}

// What the app sends with each entry's stream: the agent (the entry's own or the app's), its
// referrer and other headers, from option lines, attributes or the address's "|" part. A plain
// playlist lists its entries; indented lines read as trimmed; a relative address resolves
// against the playlist file's own.
TEST(NorvelInspectM3u, JsonShowsTheHeadersEachEntryIsRequestedWith)
{
    // The second entry gets its headers from option lines and the last two from the "|" part,
    // while the first has none and shows the default. None of these entries has a group.
    const JsonRun json = inspectJson(
        "#EXTM3U\n"
        "#EXTINF:-1,Plain\n"
        "http://h/live/1.ts\n"
        "  #EXTINF:-1,Indented\n"
        "  #EXTVLCOPT:http-referrer=https://ref.example/\n"
        "  #EXTVLCOPT:http-user-agent=\"Dalvik/2.1.0 (Linux)\"\n"
        "  http://h/live/2.ts  \n"
        "#EXTINF:-1,Piped\n"
        "http://h/movie/3.mkv|User-Agent=Pipe%20Agent%2F1.0&Referer=http://r/&Origin=http://o&X-Evil=a%0D%0AHost:%20x\n"
        "#EXTINF:-1,Show S01 E01\n"
        "rec/series/4.mp4|Cookie=k%3Dv\n");
    const ToolRun &run = json.run;
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(json.parse.error, QJsonParseError::NoError) << json.parse.errorString().toStdString();
    const QJsonArray channels = json.lists["channels"].toArray();
    ASSERT_EQ(channels.size(), 2);
    EXPECT_EQ(channels[0]["title"].toString(), "Plain");
    EXPECT_EQ(channels[0]["headers"].toObject(), QJsonObject({{"http-user-agent", "Norvel IPTV Pro"}}));
    EXPECT_EQ(channels[1]["title"].toString(), "Indented");
    EXPECT_EQ(channels[1]["m3uUrl"].toString(), "http://h/live/2.ts");
    // The quotes around the agent in the option line are not part of the value, and http-referrer
    // is sent under the name Referer.
    EXPECT_EQ(channels[1]["headers"].toObject(),
              QJsonObject({{"http-user-agent", "Dalvik/2.1.0 (Linux)"}, {"Referer", "https://ref.example/"}}));

    const QJsonObject movie = json.lists["movies"][0].toObject();
    EXPECT_EQ(movie["m3uUrl"].toString(), "http://h/movie/3.mkv");
    // Values are percent-decoded, so "Pipe%20Agent%2F1.0" becomes "Pipe Agent/1.0". X-Evil would
    // decode to text with a line break in it, which would start a second header line; comparing
    // the whole object requires that it be left out.
    EXPECT_EQ(movie["headers"].toObject(),
              QJsonObject({{"http-user-agent", "Pipe Agent/1.0"}, {"Referer", "http://r/"}, {"Origin", "http://o"}}));

    const QJsonObject episode = json.lists["series"][0]["episods"][0].toObject();
    EXPECT_EQ(episode["m3uUrl"].toString(),
              QUrl::fromLocalFile(json.path).resolved(QUrl("rec/series/4.mp4")).toString());
    // Only the first "=" parts name from value; the encoded one in k%3Dv belongs to the value and
    // gives "k=v".
    EXPECT_EQ(episode["headers"].toObject(), QJsonObject({{"http-user-agent", "Norvel IPTV Pro"}, {"Cookie", "k=v"}}));
}

TEST(NorvelInspectM3u, ReadsAPlaylistUrl)
{
    ProviderFixture provider({"--live", "4", "--movies", "3", "--series", "1"});
    QString error;
    ASSERT_TRUE(provider.start(&error)) << error.toStdString();
    const ToolRun run = inspect({"m3u", provider.baseUrl() + "/playlist.m3u"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Without --json the summary is on standard output, so the sizes are read from run.out.
    EXPECT_EQ(listSize(run.out, "channels"), 4);
    EXPECT_EQ(listSize(run.out, "movies"), 3);
    EXPECT_EQ(listSize(run.out, "series"), 1);
    for (const char *step : {"download", "parse", "peak memory:"})
        EXPECT_TRUE(run.out.contains(step)) << step;
}

TEST(NorvelInspectM3u, FailuresSayWhyOnOneLine)
{
    // Exit code 2 stands for a command line that cannot be used: no playlist, two of them or an
    // unknown option. Code 1 means the arguments were fine but the playlist could not be read. The
    // last case counts on nothing serving port 9 on this machine.
    const struct {
        QStringList args;
        int exitCode;
    } cases[] = {
        {{"m3u"}, 2},
        {{"m3u", "a.m3u", "b.m3u"}, 2},
        {{"m3u", "--jsn", "a.m3u"}, 2},
        {{"m3u", "/nonexistent/list.m3u"}, 1},
        {{"m3u", "http://127.0.0.1:9/list.m3u"}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun run = inspect(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.out.isEmpty());
        // Exactly one newline means one complete line, so neither silence nor a usage text of
        // several lines passes.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
}

} // namespace
