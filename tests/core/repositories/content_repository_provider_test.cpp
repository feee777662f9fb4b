// The catalogue client against the stand-in provider: request forms, text bodies,
// what is cached, and failures that give the empty result.
#include "content_repository_test_support.h"

#include "support/provider_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

namespace {

// One provider, shared by the whole suite, answers every test that uses this fixture, while the
// store and the repository are new for each test. The tests load through content and compare the
// result with raw() or rawCount(), which ask the provider directly and so bypass the repository
// and its cache. The counts given at the start, 4 live channels, 5 movies and no series, are
// repeated as plain numbers in the expectations, so a change here has to be made there too.
struct ContentRepositoryProvider : ContentRepositoryTest {
    static inline std::unique_ptr<ProviderFixture> provider;

    static void SetUpTestSuite()
    {
        provider = std::make_unique<ProviderFixture>(QStringList{"--live", "4", "--movies", "5", "--series", "0"});
        // A provider that did not start becomes null, which the assertion in SetUp() turns into a
        // failure of each test before its body can dereference the pointer.
        if (!provider->start())
            provider.reset();
    }
    static void TearDownTestSuite() { provider.reset(); }

    void SetUp() override
    {
        // The base opens the stores first; the account is set on a repository whose storage is
        // ready.
        ContentRepositoryTest::SetUp();
        ASSERT_TRUE(provider) << "norvel-provider did not start";
        useApi(ProviderFixture::apiPath());
    }
    // Only apiUrl is filled in, so timeOffset keeps its default here. The repository appends its
    // "&action=..." to this text, which is why a "&fault=..." put at its end goes along with every
    // catalogue request made afterwards.
    void useApi(const QString &pathAndQuery)
    {
        content.setAccount(ProviderAccount{.apiUrl = provider->baseUrl() + pathAndQuery});
    }
    // The action may carry further parameters, as in "get_vod_info&vod_id=5".
    static QByteArray raw(const QString &action) { return provider->get(ProviderFixture::apiPath(action)).body; }
    // A body that is not a JSON array counts as 0, because QJsonDocument::array() is then empty.
    static qsizetype rawCount(const QString &action) { return QJsonDocument::fromJson(raw(action)).array().size(); }
};

TEST_F(ContentRepositoryProvider, SendsTheNineRequestForms)
{
    // The request log belongs to the shared provider, so what earlier tests asked has to go before
    // this test counts. Each call below is awaited before the next begins, which makes the order
    // of the log the order of the calls.
    provider->clearRequests();
    wait(content.getCategories(ContentsType::movie));
    wait(content.getCategories(ContentsType::series));
    wait(content.getCategories(ContentsType::channel));
    wait(content.getContents(ContentsType::movie));
    wait(content.getContents(ContentsType::series));
    wait(content.getChannels());
    wait(content.getDetails(ContentsType::movie, QStringLiteral("5")));
    wait(content.getDetails(ContentsType::series, QStringLiteral("6")));
    wait(content.getPrograms(QStringLiteral("7")));

    QStringList targets;
    for (const QJsonValue request : provider->requests()) {
        const QJsonObject r = request.toObject();
        if (r.value("path").toString() != u"/player_api.php")
            continue;
        // The target includes the query, unlike the path tested above. The lists are compared
        // whole, so an extra, missing or reordered API request fails the test as well as a
        // misspelt one.
        targets << r.value("method").toString() + u' ' + r.value("target").toString();
        for (const QJsonValue header : r.value("headers").toArray()) {
            // A header is logged as a name and value pair, and HTTP header names do not depend on
            // case.
            if (header.toArray().at(0).toString().compare(u"User-Agent", Qt::CaseInsensitive) == 0) {
                EXPECT_EQ(header.toArray().at(1).toString(), "Norvel IPTV Pro");
            }
        }
    }
    const QString base = QStringLiteral("GET /player_api.php?username=demo&password=demo&action=");
    EXPECT_EQ(targets, QStringList({
                           base + "get_vod_categories",
                           base + "get_series_categories",
                           base + "get_live_categories",
                           base + "get_vod_streams",
                           base + "get_series",
                           base + "get_live_streams",
                           base + "get_vod_info&vod_id=5",
                           base + "get_series_info&series_id=6",
                           base + "get_simple_data_table&stream_id=7",
                       }));
}

TEST_F(ContentRepositoryProvider, CachesTheProvidersBytesButNotAnEmptyList)
{
    const QList<ContentModelPtr> movies = wait(content.getContents(ContentsType::movie));
    EXPECT_EQ(movies.size(), 5);
    // The store has to hold the body byte for byte; a list parsed and written out again could
    // differ in spacing or key order.
    EXPECT_EQ(storage.getStringBytes(StorageKeys::savedMovies), raw("get_vod_streams"));

    // The provider has no series: nothing is cached, so the next load asks again.
    EXPECT_TRUE(wait(content.getContents(ContentsType::series)).isEmpty());
    EXPECT_TRUE(storage.getStringBytes(StorageKeys::savedSeries).isEmpty());
    // The category list is three entries longer than the provider's own: 2 categories there would
    // give 5 here. It is filled even though the series list itself is empty.
    EXPECT_EQ(wait(content.getCategories(ContentsType::series)).size(), 3 + rawCount("get_series_categories"));
}

// Many panels declare their JSON as text/html; live lists included.
TEST_F(ContentRepositoryProvider, ReadsJsonDeclaredAsHtml)
{
    // Proves first that the fault really changes the declared type. Without this the test would
    // also pass on plain JSON replies and show nothing.
    const ProviderFixture::Reply reply = provider->get(ProviderFixture::apiPath("get_live_streams") + "&fault=html");
    ASSERT_TRUE(reply.header("Content-Type").startsWith("text/html"));

    useApi(ProviderFixture::apiPath() + "&fault=html");
    EXPECT_EQ(wait(content.getCategories(ContentsType::channel)).size(), 3 + rawCount("get_live_categories"));
    EXPECT_EQ(wait(content.getChannels()).size(), 4);
    EXPECT_EQ(wait(content.getContents(ContentsType::movie)).size(), 5);
    // The declared type must not keep the live list out of the cache either.
    EXPECT_FALSE(storage.getStringBytes(StorageKeys::savedChannels).isEmpty());
}

TEST_F(ContentRepositoryProvider, EveryFailureGivesTheEmptyResult)
{
    const struct {
        const char *name;
        QString api;
        bool isHttpFailure; // a refused login is a JSON object: details pass it on as it is
    } cases[] = {
        {"server error", ProviderFixture::apiPath() + "&fault=503", true},
        {"not JSON", ProviderFixture::apiPath() + "&fault=notjson", true},
        {"truncated", ProviderFixture::apiPath() + "&fault=truncate", true},
        {"connection reset", ProviderFixture::apiPath() + "&fault=reset", true},
        {"refused login", ProviderFixture::apiPath({}, "demo", "wrong"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store. That works because each case must leave the cache keys empty,
        // so the next one cannot be answered from an earlier result.
        useApi(c.api);
        // Empty means without the three added entries too: they appear only when the provider's
        // own list was read.
        EXPECT_TRUE(wait(content.getCategories(ContentsType::movie)).isEmpty());
        EXPECT_TRUE(wait(content.getCategories(ContentsType::channel)).isEmpty());
        EXPECT_TRUE(wait(content.getContents(ContentsType::movie)).isEmpty());
        EXPECT_TRUE(wait(content.getChannels()).isEmpty());
        // For the first four cases the flag is true and the details must be empty. For the refused
        // login it is false, so the details must hold something, namely the object the provider
        // answered with.
        EXPECT_EQ(wait(content.getDetails(ContentsType::movie, QStringLiteral("1"))).isEmpty(), c.isHttpFailure);
        EXPECT_TRUE(wait(content.getPrograms(QStringLiteral("1"))).isEmpty());
        for (QLatin1String key : StorageKeys::catalogueCacheKeys)
            EXPECT_TRUE(storage.getStringBytes(key).isEmpty()) << key.data();
    }
}

TEST_F(ContentRepositoryProvider, DetailsAreTheProvidersObject)
{
    const QList<ContentModelPtr> movies = wait(content.getContents(ContentsType::movie));
    ASSERT_FALSE(movies.isEmpty());
    const QJsonObject details = wait(content.getDetails(ContentsType::movie, movies[0]->id));
    // The expected object is fetched separately with the same id, and comparing parsed objects
    // leaves spacing and key order out of it.
    EXPECT_EQ(details, QJsonDocument::fromJson(raw("get_vod_info&vod_id=" + movies[0]->id)).object());
    // Two empty objects would also be equal, so this makes sure that there were details to
    // compare.
    EXPECT_TRUE(details.value("info").isObject());
}

// The provider's wall-clock "start" read as local time, moved by the offset: with the
// provider in this process's zone, that is its own epoch stamp plus the offset.
TEST_F(ContentRepositoryProvider, GuideTimesAreMovedByTheProviderOffset)
{
    // This test starts a provider of its own, because the shared one was not given this process's
    // time zone.
    ProviderFixture local({"--live", "1", "--timezone", QString::fromUtf8(QTimeZone::systemTimeZoneId())});
    ASSERT_TRUE(local.start());
    content.setAccount(ProviderAccount{.apiUrl = local.baseUrl() + ProviderFixture::apiPath(), .timeOffset = -3600});

    // Going through QVariant reads the id whether the JSON holds a number or a string;
    // QJsonValue::toString() would give an empty text for a number.
    const QString streamId = QJsonDocument::fromJson(local.get(ProviderFixture::apiPath("get_live_streams")).body)
                                 .array()
                                 .at(0)
                                 .toObject()
                                 .value("stream_id")
                                 .toVariant()
                                 .toString();
    const ProgramGuide guide = wait(content.getPrograms(streamId));
    const QJsonArray listings = local.get(ProviderFixture::apiPath("get_simple_data_table&stream_id=" + streamId))
                                    .json()
                                    .object()
                                    .value("epg_listings")
                                    .toArray();
    ASSERT_TRUE(guide.programs.has_value());
    ASSERT_FALSE(guide.programs->isEmpty());
    // Programmes are paired with listings by id, not by position. The count makes the test fail
    // when no id matches, since the loops would then check nothing.
    int compared = 0;
    for (const ProgramModelPtr &program : *guide.programs) {
        for (const QJsonValue listing : listings) {
            if (listing.toObject().value("id").toString() != program->id)
                continue;
            const qint64 start = listing.toObject().value("start_timestamp").toString().toLongLong();
            const qint64 stop = listing.toObject().value("stop_timestamp").toString().toLongLong();
            // With the offset of -3600, a listing stamped 1700003600 is expected at 1700000000.
            // Start and stop move by the same amount, so the length of the programme stays as it
            // was.
            EXPECT_EQ(program->startTimestamp.toLongLong(), start - 3600) << program->id.toStdString();
            EXPECT_EQ(program->stopTimestamp.toLongLong(), stop - 3600);
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

} // namespace
