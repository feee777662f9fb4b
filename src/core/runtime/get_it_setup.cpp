/*
 * Fills the service registry, mostly with factories that run at a service's first lookup.
 * Registration order therefore need not follow the dependencies: UtilRepository asks for
 * StorageRepository, which is registered after it, and that works as long as nothing is looked up
 * in between. Running this twice without a registry reset fails at AppConfig, because the registry
 * refuses a type it already has.
 */
#include "runtime/get_it_setup.h"

#include "runtime/app_config.h"
#include "runtime/http_override.h"
#include "runtime/service_registry.h"
#include "repositories/content_repository.h"
#include "repositories/data_encode_repository.h"
#include "repositories/player_repository.h"
#include "repositories/playlist_repository.h"
#include "repositories/util_repository.h"
#include "reminders/reminder_book.h"
#include "storage/storage_repository.h"

QCoro::Task<> getItSetUp()
{
    auto &registry = ServiceRegistry::instance();

    // AppConfig is a process singleton of its own; the registry shares it without owning it.
    registry.registerSingleton<AppConfig>(std::shared_ptr<AppConfig>(&AppConfig::instance(), [](AppConfig *) {}));
    co_await AppConfig::instance().init();

    // Capturing the registry by reference is sound because it is a static object that outlives
    // this coroutine's frame.
    registry.registerLazySingleton<UtilRepository>(
        [&registry] { return std::make_shared<UtilRepository>(registry.get<StorageRepository>()); });
    registry.registerLazySingleton<PlaylistRepository>([&registry] {
        return std::make_shared<PlaylistRepository>(MyHttpOverrides::createHttpClient(PlaylistRepository::kTimeout),
                                                    registry.get<StorageRepository>(),
                                                    registry.get<DataEncodeRepository>());
    });
    // localDataPath is read when storage is first looked up, not here. It must be set before any
    // service that needs storage is resolved, as the instance built then is kept.
    registry.registerLazySingleton<StorageRepository>(
        [] { return std::make_shared<StorageRepository>(AppConfig::instance().localDataPath); });
    registry.registerLazySingleton<PlayerRepository>(
        [&registry] { return std::make_shared<PlayerRepository>(registry.get<StorageRepository>()); });
    registry.registerLazySingleton<ContentRepository>([&registry] {
        return std::make_shared<ContentRepository>(MyHttpOverrides::createHttpClient(ContentRepository::kTimeout),
                                                   registry.get<StorageRepository>());
    });
    registry.registerLazySingleton<DataEncodeRepository>([] { return std::make_shared<DataEncodeRepository>(); });
    registry.registerLazySingleton<ReminderBook>(
        [&registry] { return std::make_shared<ReminderBook>(registry.get<StorageRepository>()); });
}
