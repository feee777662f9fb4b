// norvel-provider: a stand-in IPTV provider for tests, benchmarks and the demo.

#include "catalogue.h"
#include "catalogue_media.h"
#include "fault_plan.h"
#include "http_server.h"
#include "media_cache.h"
#include "provider_options.h"
#include "provider_router.h"
#include "request_log.h"
#include "wall_clock.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QTimeZone>

#include <QDir>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(g_signalPipe[0], &byte, 1);
}

// Fonts without glyphs for some scripts make Qt warn on every picture; the
// pictures still come out, so those warnings only hide the provider's own lines.
void quietFontWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("OpenType support missing")))
        return;
    std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(message));
}

// SIGTERM and SIGINT end the event loop, so the provider stops cleanly.
void quitOnSignals(QCoreApplication &app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);
}

} // namespace

int main(int argc, char **argv)
{
    // Pictures are drawn off screen; the provider never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // What Qt would pick, made here so that it does not warn on every start.
        const QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(::getuid());
        ::mkdir(runtime.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    qInstallMessageHandler(quietFontWarnings);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("norvel-provider"));

    QString error;
    int exitCode = 0;
    const auto options = ProviderOptions::parse(app.arguments(), &error, &exitCode);
    if (!options) {
        std::fprintf(exitCode == 0 ? stdout : stderr, "%s\n", qPrintable(error));
        return exitCode;
    }
    const QTimeZone zone(options->timezone.toUtf8());
    if (!zone.isValid()) {
        std::fprintf(stderr, "norvel-provider: unknown time zone %s\n", qPrintable(options->timezone));
        return 2;
    }
    const WallClock clock(zone);
    const Catalogue catalogue(options->seed, options->sizes, options->movieSeconds, options->adultLiveFirst,
                              options->liveTwoAudio);
    MediaCache media(options->cacheDir);
    if (!media.canGenerate())
        std::fprintf(stderr, "norvel-provider: ffmpeg not found: streams will answer 503\n");

    if (options->prepareOnly) {
        media.prepare(CatalogueMedia::firstItems(catalogue, options->prepareMedia),
                      [](int failures) { QCoreApplication::exit(failures ? 1 : 0); });
        return app.exec();
    }

    RequestLog log;
    if (!options->logFile.isEmpty() && !log.openFile(options->logFile, &error)) {
        std::fprintf(stderr, "norvel-provider: cannot open %s: %s\n", qPrintable(options->logFile), qPrintable(error));
        return 2;
    }
    FaultPlan faults;
    faults.add(options->faults);
    const PanelAccount account{options->user.toStdString(), options->password.toStdString(),
                               options->expDate.toStdString()};
    ProviderRouter router(catalogue, clock, media, log, faults, account, options->rawUnicode,
                          M3uExtras{options->m3uReferrer.toStdString(), options->m3uGuide});
    HttpServer server(ServerParts{&router, &log, &faults});
    if (!server.listen(options->port, &error)) {
        std::fprintf(stderr, "norvel-provider: cannot listen on 127.0.0.1:%u: %s\n", options->port, qPrintable(error));
        return 1;
    }
    router.start(server.port());
    quitOnSignals(app);
    std::printf("http://127.0.0.1:%u\n", server.port());
    std::fflush(stdout);

    if (options->prepareMedia > 0) {
        media.prepare(CatalogueMedia::firstItems(catalogue, options->prepareMedia), [](int failures) {
            std::fprintf(stderr, "norvel-provider: media prepared%s\n", failures ? " with failures" : "");
        });
    }
    const int code = app.exec();
    // Answers still being built read the catalogue: let them end before it goes.
    QThreadPool::globalInstance()->clear();
    QThreadPool::globalInstance()->waitForDone();
    return code;
}
