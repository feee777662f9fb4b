// Time to the first frame of the stand-in provider's live and movie streams: the app's engine
// (headless, as norvel-inspect plays) against the mpv command line on the same streams.
// Usage: first_frame_bench [--runs N]
#include "../tests/support/provider_fixture.h"
#include "mpv/mpv_player_engine.h"
#include "runtime/app_constants.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

struct EngineTimes {
    double fromOpen = -1;   // open() to the first frame
    double fromCreate = -1; // the same, with creating the engine (mpv_create and its set-up)
};

// Milliseconds to the engine's first frame; -1 when it did not play within 15 s.
EngineTimes engineFirstFrame(const QString &url, bool live)
{
    QElapsedTimer created;
    created.start();
    PlayerConfiguration configuration =
        live ? PlayerConfiguration::liveConfiguration() : PlayerConfiguration::defaultConfiguration();
    configuration.headless = true;
    MpvPlayerEngine engine(configuration);
    QEventLoop loop;
    EngineTimes times;
    QElapsedTimer clock;
    QObject::connect(&engine, &PlayerEngine::firstFrame, &loop, [&] {
        times.fromOpen = double(clock.nsecsElapsed()) / 1e6;
        times.fromCreate = double(created.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    QObject::connect(&engine, &PlayerEngine::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    clock.start();
    engine.open(MediaItem::stream(url, AppConstants::USER_AGENT_DEFAULT));
    loop.exec();
    return times;
}

struct CliTimes {
    double firstFrame = -1; // to its "VO:" line: the video output got its first frame
    double exited = -1;     // to the end of the process, after one decoded frame
};

// `mpv --frames=1` on the stream (like the engine: no config, no ytdl, no picture or sound).
CliTimes mpvFirstFrame(const QString &mpv, const QString &url)
{
    QProcess process;
    CliTimes times;
    QElapsedTimer clock;
    clock.start();
    process.start(mpv, {"--no-config", "--vo=null", "--ao=null", "--ytdl=no", "--frames=1",
                        "--msg-level=all=no,cplayer=info", url});
    QByteArray out;
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 15000) {
        process.waitForReadyRead(5);
        out += process.readAllStandardOutput();
        if (times.firstFrame < 0 && out.contains("VO: "))
            times.firstFrame = double(clock.nsecsElapsed()) / 1e6;
    }
    if (process.state() != QProcess::NotRunning || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    times.exited = double(clock.nsecsElapsed()) / 1e6;
    return times;
}

double median(QList<double> values)
{
    values.removeIf([](double v) { return v < 0; });
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--runs")); at > 0 && at + 1 < args.size())
        runs = std::max(1, args[at + 1].toInt());

    ProviderFixture provider({"--live", "1", "--movies", "1", "--series", "1"});
    QString error;
    if (!provider.start(&error)) {
        std::fprintf(stderr, "first_frame_bench: %s\n", qPrintable(error));
        return 1;
    }
    const QString base = provider.baseUrl();
    const auto id = [](const QJsonValue &value) {
        return value.isString() ? value.toString() : QString::number(value.toInteger());
    };
    const QJsonObject live =
        provider.get(ProviderFixture::apiPath("get_live_streams")).json().array().first().toObject();
    const QJsonObject movie =
        provider.get(ProviderFixture::apiPath("get_vod_streams")).json().array().first().toObject();
    const struct {
        const char *name;
        QString url;
        bool live;
    } streams[] = {
        {"live", base + "/live/demo/demo/" + id(live["stream_id"]) + ".ts", true},
        {"movie", base + "/movie/demo/demo/" + id(movie["stream_id"]) + '.' + movie["container_extension"].toString(),
         false},
    };
    const QString mpv = QStandardPaths::findExecutable(QStringLiteral("mpv"));

    std::printf("%-8s %5s %11s %13s %13s %13s %11s\n", "stream", "runs", "engine ms", "+create ms", "cli frame ms",
                "cli exit ms", "ratio");
    for (const auto &stream : streams) {
        engineFirstFrame(stream.url, stream.live); // the provider makes the media on first request
        QList<double> engine, withCreate, cliFrame, exited;
        for (int i = 0; i < runs; ++i) {
            const EngineTimes times = engineFirstFrame(stream.url, stream.live);
            engine << times.fromOpen;
            withCreate << times.fromCreate;
            if (!mpv.isEmpty()) {
                const CliTimes cli = mpvFirstFrame(mpv, stream.url);
                cliFrame << cli.firstFrame;
                exited << cli.exited;
            }
        }
        const double e = median(withCreate);
        const double p = median(cliFrame);
        std::printf("%-8s %5d %11.1f %13.1f %13.1f %13.1f %11.2f\n", stream.name, runs, median(engine), e, p,
                    median(exited), p > 0 && e > 0 ? e / p : 0.0);
    }
    std::printf("(medians in ms; cli: from starting the mpv process to its \"VO:\" line and to its exit;\n"
                " ratio: engine with creation / cli to first frame%s)\n",
                mpv.isEmpty() ? "; mpv not found" : "");
    return 0;
}
