// norvel-backend: the account service the app authenticates with, and its web portal.

#include "account_messages.h"
#include "attempt_limits.h"
#include "backend_api.h"
#include "backend_options.h"
#include "backend_server.h"
#include "backend_settings.h"
#include "device_store.h"
#include "portal_routes.h"
#include "repositories/data_encode_repository.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// onSignal writes to the first socket and the event loop watches the second; both are -1 until
// quitOnSignals makes the pair.
int g_signalSockets[2] = {-1, -1};

void onSignal(int)
{
    // A signal can interrupt any code, so the handler may call only async-signal-safe functions:
    // write() is one, Qt's quit() is not. The byte's value does not matter.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalSockets[0], &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so the database closes cleanly.
void quitOnSignals(QCoreApplication &app)
{
    // Without the pair the signals keep their default action and end the process at once.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSockets) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    // Installed last, when the sockets and the notifier exist, so that the handler has a valid
    // socket to write to.
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
}

int failure(const QString &message, int code)
{
    std::fprintf(stderr, "norvel-backend: %s\n", qPrintable(message));
    return code;
}

// The demo playlists point at the stand-in provider's demo account and its M3U.
QList<QPair<QString, QString>> demoPlaylists(const QString &provider)
{
    // An empty list makes setDemoPlaylists remove the demos an earlier run stored.
    if (provider.isEmpty())
        return {};
    // setDemoPlaylists keeps ids by name, so renaming an entry gives it a new id and devices that
    // selected it no longer find it.
    return {
        {QStringLiteral("Demo Xtream"),
         provider + QStringLiteral("/get.php?username=demo&password=demo&type=m3u_plus&output=ts")},
        {QStringLiteral("Demo M3U"), provider + QStringLiteral("/playlist.m3u")},
    };
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("norvel-backend"));

    QString error;
    int exitCode = 0;
    const auto options = BackendOptions::parse(app.arguments(), &error, &exitCode);
    if (!options) {
        // With exit code 0 the text in error is the help, which belongs on stdout.
        std::fprintf(exitCode == 0 ? stdout : stderr, "%s\n", qPrintable(error));
        return exitCode;
    }
    const auto settings = BackendSettings::load(options->envFile, &error);
    if (!settings)
        return failure(error, 2);
    const DataEncodeRepository scrambler(settings->scrambleAlphabet);

    AccountMessages messages;
    if (!options->messagesFile.isEmpty()) {
        auto loaded = AccountMessages::load(options->messagesFile, &error);
        if (!loaded)
            return failure(error, 2);
        messages = std::move(*loaded);
    }

    // --database wins over the data folder. The store is declared before the objects that refer to
    // it, so it is destroyed after them.
    const auto store = DeviceStore::open(options->database.isEmpty() ? options->dataDir : options->database, &error);
    if (!store)
        return failure(error, 1);
    // Store failures throw, and at this point no BackendServer::answer is there to catch them.
    try {
        store->setDemoPlaylists(demoPlaylists(options->demoProvider));
    } catch (const std::exception &failed) {
        return failure(QStringLiteral("cannot store the demo playlists: %1").arg(QString::fromUtf8(failed.what())), 1);
    }

    AttemptLimits::Rates rates;
    rates.perAddress = options->addressLimits;
    // The sign-in call, the portal and the server share this one object. The steady clock keeps
    // waits right when the system time is changed.
    AttemptLimits limits(rates, &std::chrono::steady_clock::now);
    BackendApi api(*store, scrambler, std::move(messages), limits);
    PortalRoutes portal(*store, limits);
    BackendServer server(api, portal, limits, settings->portalUrl);
    const quint16 port = server.listen(options->port);
    if (port == 0)
        return failure(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(options->port), 1);
    quitOnSignals(app);

    std::printf("http://127.0.0.1:%u/\n", port);
    // stdout is fully buffered when it goes to a pipe; without the flush a parent process waiting
    // for the URL would not see it while exec() runs.
    std::fflush(stdout);
    return app.exec();
}
