// The one freshness stamp of all cached lists, against the stand-in provider.
#include "content_repository_test_support.h"

#include "support/provider_fixture.h"

namespace {

const QByteArray kCachedCategories = R"([{"category_id":"900","category_name":"Cached"}])";

struct ContentRepositoryFreshness : ContentRepositoryTest {
    static inline std::unique_ptr<ProviderFixture> provider;

    static void SetUpTestSuite()
    {
        provider = std::make_unique<ProviderFixture>(QStringList{"--live", "3", "--movies", "3", "--series", "2"});
        if (!provider->start())
            provider.reset();
    }
    static void TearDownTestSuite() { provider.reset(); }

    void SetUp() override
    {
        ContentRepositoryTest::SetUp();
        ASSERT_TRUE(provider) << "norvel-provider did not start";
        content.setAccount(ProviderAccount{.apiUrl = provider->baseUrl() + ProviderFixture::apiPath()});
    }

    // Whether the movie categories came from the cache rather than from the provider.
    bool movieCategoriesFromCache() { return servedFromCache(wait(content.getCategories(ContentsType::movie))); }
    static bool servedFromCache(const QList<CategoryModelPtr> &categories)
    {
        EXPECT_GT(categories.size(), 3);
        return categories.size() > 3 && categories[3]->title == u"Cached";
    }
};

TEST_F(ContentRepositoryFreshness, StaleAfterThePeriodInWholeHours)
{
    const struct {
        const char *name;
        const char *period; // "" reads as the default, one day
        QString stamp;
        bool cached;
        bool fromCache;
    } cases[] = {
        {"period 0 is stale at once", "0", stampHoursAgo(0), true, false},
        {"default period, 22 h", "", stampHoursAgo(22), true, true},
        {"1 day, 22 h", "1", stampHoursAgo(22), true, true},
        {"1 day, 24 h", "1", stampHoursAgo(24), true, false},
        {"2 days, 46 h", "2", stampHoursAgo(46), true, true},
        {"2 days, 48 h", "2", stampHoursAgo(48), true, false},
        {"no stamp", "1", QString(), true, false},
        {"unreadable stamp", "1", QStringLiteral("yesterday"), true, false},
        {"fresh stamp, empty cache", "1", stampHoursAgo(0), false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        storage.saveCoreData(StorageKeys::contentUpdatePeriod, QString::fromLatin1(c.period));
        storage.saveCoreData(StorageKeys::savedContentUpdateDate, c.stamp);
        storage.saveStringBytes(StorageKeys::savedMovieCategories, c.cached ? kCachedCategories : QByteArray());

        const QString before = stampHoursAgo(0);
        EXPECT_EQ(movieCategoriesFromCache(), c.fromCache);
        if (c.fromCache) {
            EXPECT_EQ(stamp(), c.stamp);
        } else {
            // Renewed to this hour, and the provider's answer replaced the cache.
            EXPECT_TRUE(stamp() == before || stamp() == stampHoursAgo(0)) << stamp().toStdString();
            const QByteArray now = storage.getStringBytes(StorageKeys::savedMovieCategories);
            EXPECT_TRUE(now.startsWith("[{\"category_id\"") && now != kCachedCategories);
        }
    }
}

TEST_F(ContentRepositoryFreshness, FirstRunFetchesOnceThenServesWhatIsCached)
{
    // A first run: no stamp, yet caches of an earlier playlist session are there.
    storage.saveStringBytes(StorageKeys::savedMovieCategories, kCachedCategories);
    storage.saveStringBytes(StorageKeys::savedSeriesCategories, kCachedCategories);

    EXPECT_FALSE(movieCategoriesFromCache());
    EXPECT_EQ(stamp(), stampHoursAgo(0));
    // The stamp the first list wrote makes the next one fresh ...
    EXPECT_TRUE(servedFromCache(wait(content.getCategories(ContentsType::series))));
    // ... and a list without cache is fetched all the same.
    EXPECT_FALSE(servedFromCache(wait(content.getCategories(ContentsType::channel))));
    EXPECT_FALSE(storage.getStringBytes(StorageKeys::savedChannelCategories).isEmpty());
}

} // namespace
