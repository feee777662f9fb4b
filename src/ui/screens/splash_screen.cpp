/*
 * Copies stored device values into the shared AppConfig, then waits for the device identity before
 * starting the account load. The work is a coroutine, so start() returns at its first suspension.
 */
#include "ui/screens/splash_screen.h"

#include "runtime/app_config.h"
#include "runtime/service_registry.h"
#include "repositories/util_repository.h"
#include "session/playlist_session.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/shell/my_app.h"

#include <QCoro/QCoroTask>

namespace {

QCoro::Task<> startChain(MyApp &app)
{
    ServiceRegistry &services = app.services();
    StorageRepository &storage = services.get<StorageRepository>();
    AppConfig &config = AppConfig::instance();
    config.macAddress = storage.getCoreData(StorageKeys::macAddress);
    config.deviceKey = storage.getCoreData(StorageKeys::deviceKey);
    config.showArchiveIcon = storage.getCoreData(StorageKeys::visibleArchiveIcon, QStringLiteral("1")) == u"1";
    // A false result ends the chain here: no account load starts, and this code does not retry.
    if (co_await services.get<UtilRepository>().getDeviceId())
        app.session().load(app.dialogs()); // runs on by itself
}

} // namespace

void SplashScreen::start()
{
    startChain(m_app);
}
