#include "mpv/player_graphics.h"
#include "runtime/logger_setup.h"
#include "runtime/malloc_tuning.h"
#include "runtime/env_config.h"
#include "runtime/start_up.h"
#include "runtime/service_registry.h"
#include "runtime/single_instance.h"
#include "storage/storage_repository.h"
#include "reminders/reminder_book.h"
#include "ui/desktop/desktop_notifications.h"
#include "ui/desktop/media_session.h"
#include "ui/desktop/mpris_service.h"
#include "ui/shell/app_fonts_loader.h"
#include "ui/screens/channels_screen.h"
#include "ui/shell/my_app.h"
#include "ui/shell/reminder_alerts.h"
#include "ui/journey/journey_option.h"
#include "ui/user_agent_qml_network_factory.h"
#include "ui/window_setup.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlEngineExtensionPlugin>
#include <QQuickWindow>
#include <QStandardPaths>
#include <clocale>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(NorvelPlugin)

int main(int argc, char *argv[])
{
    // Big catalogues: huge pages (set by the launcher) and large heap steps.
    ensureMallocTunables(argc, argv);
    // Quiet unless QT_LOGGING_RULES asks; set before the toolkit starts speaking.
    initRootLogger();
    // The scene graph the video item draws with; this must precede the first window.
    setUpPlayerGraphics();
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Norvel"));
    QGuiApplication::setApplicationName(QStringLiteral("norvel-iptv-pro"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Norvel IPTV Pro"));
    // Names the desktop entry: a Wayland compositor finds the window's icon and name by it.
    QGuiApplication::setDesktopFileName(QStringLiteral(NORVEL_APP_ID));

    // libmpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");

    QString journeyError;
    const std::optional<JourneyOption> journey = JourneyOption::parse(app.arguments(), &journeyError);
    if (!journeyError.isEmpty()) {
        std::fprintf(stderr, "norvel-iptv: %s\n", qPrintable(journeyError));
        return 2;
    }

    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // One app on a store: a second start raises the running app's window and ends. A journey
    // runs in an app of its own or not at all.
    SingleInstance instance(appData);
    const auto raise = journey ? std::nullopt : std::optional(qgetenv("XDG_ACTIVATION_TOKEN"));
    if (instance.claim(raise) == SingleInstance::Role::Second) {
        if (!journey)
            return 0;
        std::fprintf(stderr, "norvel-iptv: another app runs on the data folder %s; the journey needs its own\n",
                     qPrintable(appData));
        return 1;
    }

    const QString envPath = EnvConfig::defaultPath();
    const auto failure = QCoro::waitFor(startUpCore(appData, envPath));
    if (failure) {
        std::fprintf(stderr, "norvel-iptv: %s\n", qPrintable(*failure));
        return 1;
    }

    // Nothing written may be lost when the app quits.
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [] { ServiceRegistry::instance().get<StorageRepository>().flush(); });

    loadAppFonts();
    MyApp shell(ServiceRegistry::instance(), QLocale::system().name());
    shell.start();

    // Outlives the engine that uses it.
    UserAgentQmlNetworkFactory networkFactory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                              + QStringLiteral("/pictures"));
    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &app, [&](QObject *object, const QUrl &) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window)
            return;
        WindowSetup::apply(*window);
        QObject::connect(&instance, &SingleInstance::raiseRequested, window,
                         [window](const QByteArray &token) { WindowSetup::raise(*window, token); });
        if (journey)
            journey->start(*window, shell, &instance);
    });
    engine.setNetworkAccessManagerFactory(&networkFactory);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Norvel/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    // The desktop's media controls and media keys reach the player over the session bus.
    auto *window = qobject_cast<QWindow *>(engine.rootObjects().first());
    MediaSession mediaSession(shell);
    MprisService mpris(mediaSession, {[window] { WindowSetup::raise(*window); }, [] { QCoreApplication::quit(); }});

    // A due reminder: a toast in the window and a message on the desktop, both with "Watch".
    DesktopNotifications notifications;
    ReminderAlerts reminders(shell, ServiceRegistry::instance().get<ReminderBook>(), &notifications,
                             [window](const QByteArray &token) { WindowSetup::raise(*window, token); });
    QObject::connect(&reminders, &ReminderAlerts::watchRequested, &shell,
                     [&shell](const Reminder &reminder) { ChannelsScreen::playFullScreen(shell, reminder.streamId); });
    // A toast's action takes Enter wherever the keys are.
    window->installEventFilter(shell.dialogs().toasts());
    return app.exec();
}
