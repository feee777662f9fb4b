// ContentRepository::parseM3U against the stand-in provider and a store on disk.
#include "runtime/app_constants.h"
#include "runtime/http_override.h"
#include "repositories/content_repository.h"
#include "repositories/m3u_parser.h"
#include "storage/storage_repository.h"
#include "support/provider_fixture.h"
#include "support/static_http_server.h"

#include <QCoroTask>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives parseM3U() through its two sources, the network and the saved copy. A first load
// downloads the playlist, stores its bytes under this key and builds the lists; later loads build
// them from the stored bytes, with the user's marks read again each time. A failed or empty answer
// gives empty lists and stores nothing, so the next load asks again. The tests watch both ends:
// the requests a server saw and the bytes left in the store.
const QString kCacheKey = QStringLiteral("saved-m3u-data");

// The order of the members matters: the store is opened on the directory's path and the repository
// is built on the store, and they are destroyed in reverse.
struct ParseM3uTest : ::testing::Test {
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    ContentRepository repository{MyHttpOverrides::createHttpClient(ContentRepository::kTimeout), storage};

    // Opens the data box for one playlist. Without this step parseM3U() gives empty lists, as the
    // last test shows.
    void SetUp() override { QCoro::waitFor(storage.initDataStroage(QStringLiteral("7"))); }

    CatalogueLists load(const QString &url) { return QCoro::waitFor(repository.parseM3U(url)); }
};

// Looks at the categories as well as the entries, so a failure that leaves a stray category behind
// is noticed.
bool isEmpty(const CatalogueLists &c)
{
    return c.movieCategories.isEmpty() && c.seriesCategories.isEmpty() && c.channelCategories.isEmpty()
           && c.movies.isEmpty() && c.series.isEmpty() && c.channels.isEmpty();
}

int playlistRequests(ProviderFixture &provider)
{
    int count = 0;
    for (const QJsonValue &request : provider.requests()) {
        if (request[QStringLiteral("path")].toString() == u"/playlist.m3u")
            ++count;
    }
    return count;
}

TEST_F(ParseM3uTest, DownloadsOnceCachesThenReadsTheCache)
{
    ProviderFixture provider({"--live", "3", "--movies", "2", "--series", "2"});
    QString error;
    ASSERT_TRUE(provider.start(&error)) << error.toStdString();
    const QString url = provider.baseUrl() + "/playlist.m3u";

    const CatalogueLists first = load(url);
    EXPECT_EQ(first.channels.size(), 3);
    EXPECT_EQ(first.movies.size(), 2);
    EXPECT_EQ(first.series.size(), 2);
    const QJsonArray requests = provider.requests();
    ASSERT_EQ(requests.size(), 1);
    bool namedTheApp = false;
    // Each header is a pair of name and value. HTTP header names ignore case, so only the value is
    // compared exactly.
    for (const QJsonValue &header : requests[0][QStringLiteral("headers")].toArray())
        namedTheApp |= header[0].toString().compare(u"User-Agent", Qt::CaseInsensitive) == 0
                       && header[1].toString() == AppConstants::USER_AGENT_DEFAULT;
    EXPECT_TRUE(namedTheApp);

    const QByteArray cached = storage.getStringBytes(kCacheKey);
    // The raw answer is stored, not the parsed lists, so every load from the cache parses it
    // again.
    EXPECT_EQ(cached, provider.get("/playlist.m3u").body);

    // The next load reads the cache, and the personal lists of the store.
    storage.saveStringData(QStringLiteral("favorite-movies"), "," + first.movies[1]->id);
    // Written after the first load, so the marks can only appear in the second one if the cached
    // path reads the personal lists afresh.
    storage.saveStringData(QStringLiteral("watched-series"), first.series[0]->id + ",");
    // Drops the first load's request from the log, so that a count of zero speaks for the second
    // load alone.
    provider.clearRequests();
    const CatalogueLists second = load(url);
    EXPECT_EQ(playlistRequests(provider), 0);
    ASSERT_EQ(second.movies.size(), 2);
    EXPECT_EQ(second.movies[1]->id, first.movies[1]->id);
    EXPECT_FALSE(second.movies[0]->liked);
    EXPECT_TRUE(second.movies[1]->liked);
    EXPECT_TRUE(second.series[0]->watched);
    EXPECT_EQ(second.channelCategories.size(), first.channelCategories.size());
}

TEST_F(ParseM3uTest, AnEmptyAnswerIsNotCachedSoTheNextLoadAsksAgain)
{
    StaticHttpServer server;
    server.set(QStringLiteral("/playlist.m3u"), {200, QByteArray(), {}});
    const QString url = server.baseUrl() + "/playlist.m3u";
    EXPECT_TRUE(isEmpty(load(url)));
    EXPECT_TRUE(isEmpty(load(url)));
    // Two requests for two loads: the empty answer left nothing that would stop the second from
    // asking.
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(storage.getStringBytes(kCacheKey).isEmpty());
}

// A playlist that only a status outside 2xx carries is no answer to keep.
TEST_F(ParseM3uTest, APlaylistUnderAnotherStatusIsAFailure)
{
    const QByteArray playlist = "#EXTM3U\n#EXTINF:-1 tvg-name=\"One\" group-title=\"News\",One\nhttp://h/1.ts\n";
    StaticHttpServer server;
    server.set(QStringLiteral("/ok.m3u"), {200, playlist, {}});
    server.set(QStringLiteral("/other.m3u"), {300, playlist, {}});
    // The failing address has to go first. The cache key does not depend on the address, so a
    // stored copy of the other playlist would answer this load without a request. Both bodies are
    // the same, which leaves the status 300 as the only reason for the failure.
    EXPECT_TRUE(isEmpty(load(server.baseUrl() + "/other.m3u")));
    EXPECT_TRUE(storage.getStringBytes(kCacheKey).isEmpty());
    EXPECT_EQ(load(server.baseUrl() + "/ok.m3u").channels.size(), 1);
    EXPECT_EQ(storage.getStringBytes(kCacheKey), playlist);
}

TEST_F(ParseM3uTest, FailuresGiveEmptyListsAndCacheNothing)
{
    ProviderFixture provider({"--live", "3"});
    QString error;
    ASSERT_TRUE(provider.start(&error)) << error.toStdString();
    QTcpServer closed; // a port that nobody answers on once closed
    // Port 0 lets the system pick a free one. The number is read before close(), which gives it
    // up.
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 closedPort = closed.serverPort();
    closed.close();

    for (const QString &url :
         {provider.baseUrl() + "/playlist.m3u?fault=500", provider.baseUrl() + "/playlist.m3u?fault=truncate",
          provider.baseUrl() + "/images/live/1001.png", // not a text
          QStringLiteral("http://127.0.0.1:%1/playlist.m3u").arg(closedPort), QStringLiteral("not a url")}) {
        SCOPED_TRACE(url.toStdString());
        EXPECT_TRUE(isEmpty(load(url)));
        // Checked in every round, because the rounds share one store: anything cached here would
        // answer the next address and hide its own failure.
        EXPECT_TRUE(storage.getStringBytes(kCacheKey).isEmpty());
    }
}

// A home server's list: no attributes and addresses relative to its own. They resolve against
// the playlist's address, and the same way when the cached copy is read after a restart (a new
// store and repository on the same data directory).
TEST(ParseM3u, RelativeAddressesResolveAgainstThePlaylistAlsoFromTheCache)
{
    QTemporaryDir dir;
    StaticHttpServer server;
    server.set(QStringLiteral("/lists/home.m3u"),
               {200, "#EXTM3U\n#EXTINF:-1,Camera\nstream/chunklist.m3u8\n#EXTINF:-1,Hall\n/cams/hall.ts\n", {}});
    const QString url = server.baseUrl() + "/lists/home.m3u";
    // Builds a new store and repository on each call, so only the files in the directory carry
    // over from one load to the next, as after a restart.
    const auto load = [&dir, &url] {
        StorageRepository storage{dir.path()};
        QCoro::waitFor(storage.initDataStroage(QStringLiteral("7")));
        ContentRepository repository{MyHttpOverrides::createHttpClient(ContentRepository::kTimeout), storage};
        return QCoro::waitFor(repository.parseM3U(url));
    };

    const CatalogueLists first = load();
    ASSERT_EQ(first.channels.size(), 2);
    EXPECT_EQ(first.channels[0]->title, "Camera");
    // A relative path replaces the last segment, so it lands under /lists/. The second entry
    // starts with a slash and is resolved from the server's root, which drops /lists/.
    EXPECT_EQ(first.channels[0]->m3uUrl.toString(), server.baseUrl() + "/lists/stream/chunklist.m3u8");
    EXPECT_EQ(first.channels[1]->m3uUrl.toString(), server.baseUrl() + "/cams/hall.ts");

    // Also empties the request log, which is why the check below can expect no requests at all.
    server.clear(); // the list now comes from the store only
    const CatalogueLists cached = load();
    EXPECT_TRUE(server.requests().isEmpty());
    ASSERT_EQ(cached.channels.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        EXPECT_EQ(cached.channels[i]->m3uUrl, first.channels[i]->m3uUrl);
        // Favourites and watched marks are stored by id, so an id that changed between download
        // and cache would lose them.
        EXPECT_EQ(cached.channels[i]->id, first.channels[i]->id);
    }
}

TEST(ParseM3u, WithoutAPlaylistBoxTheListsAreEmpty)
{
    QTemporaryDir dir;
    // initDataStroage() is left out on purpose; the load must still finish and return empty lists.
    StorageRepository storage{dir.path()};
    ContentRepository repository{MyHttpOverrides::createHttpClient(ContentRepository::kTimeout), storage};
    EXPECT_TRUE(isEmpty(QCoro::waitFor(repository.parseM3U(QStringLiteral("http://127.0.0.1:9/x.m3u")))));
}

} // namespace
