#include "app/app_config.h"
#include "app/logger_setup.h"
#include "app/env_config.h"
#include "app/start_up.h"
#include "app/service_registry.h"
#include "storage/storage_repository.h"
#include "ui/user_agent_qml_network_factory.h"
#include "ui/window_setup.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <clocale>
#include <cstdio>

int main(int argc, char *argv[])
{
    // The app logs nothing; the toolkit would already speak while starting.
    initRootLogger();
    // The video item renders with OpenGL; this must precede the first window.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Norvel"));
    QGuiApplication::setApplicationName(QStringLiteral("norvel-iptv-pro"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Norvel IPTV Pro"));

    // libmpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    // Date formatting data of every locale ships inside Qt: nothing to load.

    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString envPath = EnvConfig::defaultPath();
    const auto failure = QCoro::waitFor(startUpCore(appData, envPath));
    if (failure) {
        std::fprintf(stderr, "norvel-iptv: %s\n", qPrintable(*failure));
        return 1;
    }

    // Nothing written may be lost when the app quits.
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [] { ServiceRegistry::instance().get<StorageRepository>().flush(); });

    UserAgentQmlNetworkFactory networkFactory; // outlives the engine that uses it
    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &app, [](QObject *object, const QUrl &) {
        if (auto *window = qobject_cast<QWindow *>(object))
            WindowSetup::apply(*window);
    });
    engine.setNetworkAccessManagerFactory(&networkFactory);
    engine.load(QUrl(QStringLiteral("qrc:/qml/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
