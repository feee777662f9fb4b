/*
 * Brings the core up one awaited step at a time and reports the outcome as an optional line of
 * text. runSteps holds the sequence and leaves at the first failure it detects, so a later step
 * can count on the earlier ones. startUpCore wraps it and turns a thrown std::exception into the
 * same kind of result; an empty optional means the sequence reached its end.
 */
#include "runtime/start_up.h"

#include "runtime/app_config.h"
#include "runtime/get_it_setup.h"
#include "runtime/service_registry.h"
#include "storage/storage_repository.h"

#include <QDir>
#include <QFile>

namespace {

QCoro::Task<std::optional<QString>> runSteps(const QString &appDataDirectory, const QString &envPath)
{
    co_await getItSetUp();

    AppConfig &config = AppConfig::instance();
    config.appType = AppConfig::platformAppType();

    config.localDataPath = appDataDirectory + QStringLiteral("/localData");
    if (!QDir().mkpath(config.localDataPath))
        co_return QStringLiteral("cannot create the data directory %1").arg(config.localDataPath);
    // Boxes hold provider credentials: keep the directory to the user.
    QFile::setPermissions(config.localDataPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Gives no result to check: a failure that throws here ends runSteps and becomes the reason in
    // startUpCore.
    co_await ServiceRegistry::instance().get<StorageRepository>().initCoreStorage();

    QString reason;
    auto env = EnvConfig::load(envPath, &reason);
    if (!env)
        co_return QStringLiteral("cannot read the configuration file %1: %2").arg(envPath, reason);
    config.setEnv(std::move(*env));
    config.applyEnv();
    co_return std::nullopt;
}

} // namespace

QCoro::Task<std::optional<QString>> startUpCore(const QString &appDataDirectory, const QString &envPath)
{
    // A failure must stop start-up with its reason, never leave it waiting.
    try {
        // Awaited inside the try: handing the task on unawaited would let its exception pass by
        // the catch below.
        co_return co_await runSteps(appDataDirectory, envPath);
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
}
