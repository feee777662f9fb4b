// The stand-in provider's M3U playlist.

#include "support/provider_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// One playlist item: an #EXTINF line and the line that directly follows it.
struct Entry {
    QString attributes; // the #EXTINF line
    QString url;
};

QList<Entry> entries(const QByteArray &playlist)
{
    QList<Entry> out;
    const QStringList lines = QString::fromUtf8(playlist).split('\n', Qt::SkipEmptyParts);
    // The line after #EXTINF is taken as the URL unseen, so this suits only playlists without
    // option lines between the two. An #EXTINF on the last line has no partner and is dropped, and
    // an empty playlist gives an empty list.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].startsWith("#EXTINF:"))
            out.append({lines[i], lines[i + 1]});
    }
    return out;
}

QString attribute(const QString &line, const QString &name)
{
    // The value runs to the next double quote. An attribute that is there but empty gives "",
    // while a missing one gives "<absent>", so callers can tell the two apart.
    const auto match = QRegularExpression(name + R"re(="([^"]*)")re").match(line);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("<absent>");
}

QString idText(const QJsonValue &value)
{
    // Turns both id forms into the digits that appear in the playlist's URLs.
    return value.isString() ? value.toString() : QString::number(value.toInteger());
}

TEST(ProviderPlaylist, AReferrerOptionGoesBeforeEveryLiveAndMovieUrlOnly)
{
    // The referrer holds a space, which must reach the option line unchanged and unescaped.
    ProviderFixture provider({"--live", "2", "--movies", "3", "--series", "1", "--m3u-referrer", "http://r.test/a b"});
    QString error;
    ASSERT_TRUE(provider.start(&error)) << error.toStdString();
    // Empty lines are kept here, so a blank line between an option and its URL would fail the
    // check below.
    const QStringList lines = QString::fromUtf8(provider.get("/playlist.m3u").body).split('\n');
    int options = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // True for live URLs as well as movies. Episode URLs have /series/ in their path and so
        // must have no option line before them.
        const bool movieUrl =
            !lines[i + 1].startsWith('#') && (lines[i + 1].contains("/movie/") || lines[i + 1].contains("/live/"));
        if (lines[i].startsWith("#EXTVLCOPT:")) {
            ++options;
            EXPECT_EQ(lines[i], "#EXTVLCOPT:http-referrer=http://r.test/a b");
            EXPECT_TRUE(movieUrl) << lines[i + 1].toStdString();
        } else if (movieUrl) {
            // The opposite case: a live or movie URL whose preceding line is not an option.
            ADD_FAILURE() << "no option line before " << lines[i + 1].toStdString();
        }
    }
    // Two channels and three movies make five; the series adds none.
    EXPECT_EQ(options, 2 + 3);
}

TEST(ProviderPlaylist, BothPathsServeTheCatalogueWithPlayerUrls)
{
    ProviderFixture provider({"--live", "7", "--movies", "5", "--series", "3"});
    QString error;
    ASSERT_TRUE(provider.start(&error)) << error.toStdString();
    const auto withAccount = provider.get("/get.php?username=demo&password=demo&type=m3u_plus");
    const auto plain = provider.get("/playlist.m3u");
    ASSERT_EQ(withAccount.status, 200);
    ASSERT_EQ(plain.status, 200);
    EXPECT_EQ(withAccount.body, plain.body);
    EXPECT_TRUE(withAccount.body.startsWith("#EXTM3U url-tvg=\"")) << "it names the panel's guide";

    // What the player API lists, in its order.
    QStringList liveIds;
    for (const QJsonValue &channel : provider.get(ProviderFixture::apiPath("get_live_streams")).json().array())
        liveIds << idText(channel["stream_id"]);
    QStringList movieIds;
    // Id and extension form the file name at the end of a movie URL, such as 12.mp4.
    for (const QJsonValue &movie : provider.get(ProviderFixture::apiPath("get_vod_streams")).json().array())
        movieIds << idText(movie["stream_id"]) + '.' + movie["container_extension"].toString();
    QStringList episodeNames;
    QStringList episodeFiles;
    for (const QJsonValue &series : provider.get(ProviderFixture::apiPath("get_series")).json().array()) {
        const QJsonObject seasons =
            provider.get(ProviderFixture::apiPath("get_series_info&series_id=" + idText(series["series_id"])))
                .json()["episodes"]
                .toObject();
        // QJsonObject iterates its keys in text order, and the expected episodes follow that
        // order. Seasons 1 to 9 come out by number, but "10" would come before "2".
        for (auto season = seasons.begin(); season != seasons.end(); ++season) {
            for (const QJsonValue &episode : season.value().toArray()) {
                // Season and episode are padded to two digits: season 1, episode 3 of "Show" gives
                // "Show S01 E03".
                episodeNames << QStringLiteral("%1 S%2 E%3")
                                    .arg(series["name"].toString())
                                    .arg(season.key().toInt(), 2, 10, QChar('0'))
                                    .arg(episode["episode_num"].toInt(), 2, 10, QChar('0'));
                episodeFiles << episode["id"].toString() + '.' + episode["container_extension"].toString();
            }
        }
    }

    const QString base = provider.baseUrl();
    QStringList live;
    QStringList movies;
    QStringList names;
    QStringList episodes;
    for (const Entry &entry : entries(withAccount.body)) {
        const QString name = attribute(entry.attributes, "tvg-name");
        // The display name after the comma must repeat tvg-name exactly.
        EXPECT_TRUE(entry.attributes.endsWith(',' + name)) << entry.attributes.toStdString();
        EXPECT_NE(attribute(entry.attributes, "tvg-logo"), "<absent>");
        EXPECT_NE(attribute(entry.attributes, "group-title"), "<absent>");
        if (entry.url.startsWith(base + "/live/demo/demo/")) {
            EXPECT_TRUE(entry.url.endsWith(".ts"));
            // The last part of the path, such as "12.ts", loses its three-character ending and
            // leaves the bare id to compare with the API's.
            live << entry.url.section('/', -1).chopped(3);
        } else if (entry.url.startsWith(base + "/movie/demo/demo/")) {
            movies << entry.url.section('/', -1);
        } else if (entry.url.startsWith(base + "/series/demo/demo/")) {
            names << name;
            episodes << entry.url.section('/', -1);
        } else {
            // A URL outside the three known paths fails at once; otherwise it would be missing
            // from the lists without a trace.
            ADD_FAILURE() << "unexpected URL " << entry.url.toStdString();
        }
    }
    // The lists are compared with their order, so a missing, doubled or swapped entry fails.
    EXPECT_EQ(live, liveIds);
    EXPECT_EQ(movies, movieIds);
    EXPECT_EQ(names, episodeNames);
    EXPECT_EQ(episodes, episodeFiles);
}

TEST(ProviderPlaylist, PlainTypeAndAccountCheck)
{
    ProviderFixture provider({"--live", "3", "--movies", "2", "--series", "1"});
    QString error;
    ASSERT_TRUE(provider.start(&error)) << error.toStdString();
    const auto plain = provider.get("/get.php?username=demo&password=demo&type=m3u");
    ASSERT_EQ(plain.status, 200);
    const QList<Entry> list = entries(plain.body);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(list.isEmpty());
    for (const Entry &entry : list)
        EXPECT_TRUE(entry.attributes.startsWith("#EXTINF:-1,")) << entry.attributes.toStdString();
    // The playlist refuses a wrong password with a 403 status, unlike the player API, which
    // answers 200 with auth 0.
    EXPECT_EQ(provider.get("/get.php?username=demo&password=wrong&type=m3u_plus").status, 403);
}

} // namespace
