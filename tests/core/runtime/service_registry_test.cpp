/*
 * Checks the process-wide registry that hands out shared services by type. Some tests register
 * local types of their own, and one runs the app's own getItSetUp() and looks up the real
 * services. Because the registry and AppConfig are singletons, the fixture clears them around each
 * test and points the data path at a temporary directory first.
 */
#include "runtime/app_config.h"
#include "runtime/get_it_setup.h"
#include "runtime/service_registry.h"
#include "repositories/content_repository.h"
#include "repositories/data_encode_repository.h"
#include "repositories/player_repository.h"
#include "repositories/playlist_repository.h"
#include "repositories/util_repository.h"
#include "storage/storage_repository.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ServiceRegistryTest : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override
    {
        // Clears what earlier tests may have registered, since registering a type twice throws.
        ServiceRegistry::instance().reset();
        AppConfig::instance().localDataPath = dir.path();
    }
    void TearDown() override
    {
        // Runs while dir still exists, because the fixture's members are destroyed only after
        // TearDown.
        ServiceRegistry::instance().reset();
        AppConfig::instance().reset();
    }
};

TEST_F(ServiceRegistryTest, LookingUpTwiceGivesTheSameInstance)
{
    QCoro::waitFor(getItSetUp());
    auto &registry = ServiceRegistry::instance();
    // The registry must hand out the singleton itself, not a copy, or settings changed in one
    // would not show in the other.
    EXPECT_EQ(&registry.get<AppConfig>(), &AppConfig::instance());
    EXPECT_EQ(&registry.get<PlaylistRepository>(), &registry.get<PlaylistRepository>());
    EXPECT_EQ(&registry.get<ContentRepository>(), &registry.get<ContentRepository>());
    EXPECT_EQ(&registry.get<PlayerRepository>(), &registry.get<PlayerRepository>());
    EXPECT_EQ(&registry.get<UtilRepository>(), &registry.get<UtilRepository>());
    EXPECT_EQ(&registry.get<DataEncodeRepository>(), &registry.get<DataEncodeRepository>());
    // Built on demand by the services that need it, then shared.
    StorageRepository *storage = &registry.get<StorageRepository>();
    EXPECT_EQ(storage, &registry.get<StorageRepository>());
}

TEST_F(ServiceRegistryTest, LazyServicesAreBuiltOnFirstLookupOnly)
{
    struct Counted {};
    int built = 0;
    auto &registry = ServiceRegistry::instance();
    // The factory counts its own runs: still 0 after registering, then 1 after two lookups, so the
    // second get reuses the first object.
    registry.registerLazySingleton<Counted>([&built] {
        ++built;
        return std::make_shared<Counted>();
    });
    EXPECT_EQ(built, 0);
    registry.get<Counted>();
    registry.get<Counted>();
    EXPECT_EQ(built, 1);
}

TEST_F(ServiceRegistryTest, UnknownOrDuplicateServiceIsAnError)
{
    struct Unknown {};
    auto &registry = ServiceRegistry::instance();
    EXPECT_THROW(registry.get<Unknown>(), std::logic_error);
    // The two objects differ but their type is the same, and the type is what makes the second
    // registration a duplicate.
    registry.registerSingleton(std::make_shared<Unknown>());
    EXPECT_THROW(registry.registerSingleton(std::make_shared<Unknown>()), std::logic_error);
}

} // namespace
