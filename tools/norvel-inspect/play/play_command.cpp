/*
 * Plays one stream through the app's engine and reports its course as it happens. run() reads the
 * arguments, starts a headless engine and then waits in a local event loop, while the engine's
 * signals print events and set the two flags that decide the exit code. One single-shot timer
 * bounds the whole wait: first it limits the opening, then, from the first frame on, it measures
 * the playing time. Once the loop ends, position, tracks and the rest are read from the engine
 * before it is disposed of.
 */
#include "play_command.h"

#include "play_help.h"

#include "runtime/app_constants.h"
#include "mpv/mpv_player_engine.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// How long opening may take before the stream counts as not playing.
constexpr auto kOpenLimit = 20s;

QString milliseconds(const QElapsedTimer &clock)
{
    return QString::number(double(clock.nsecsElapsed()) / 1e6, 'f', 1) + QLatin1String(" ms");
}

QString seconds(std::chrono::microseconds value)
{
    // The count is in microseconds: 1500000 gives "1.500 s".
    return QString::number(double(value.count()) / 1e6, 'f', 3) + QLatin1String(" s");
}

QString trackLine(const char *kind, const MediaTrack &track)
{
    // All four values go into one arg() call, so a "%1" inside a stream's own title is printed as
    // it is and not taken for a placeholder.
    return QStringLiteral("%1 %2 lang=%3 title=%4\n")
        .arg(QLatin1String(kind), track.id, track.language.value_or(QStringLiteral("-")),
             track.title.value_or(QStringLiteral("-")));
}

int run(const QStringList &args)
{
    QString url;
    QString userAgent = AppConstants::USER_AGENT_DEFAULT;
    int playSeconds = 5;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // An option without a value after it fails this test and ends up as an unexpected argument
        // below. Zero seconds is accepted: the wait then ends as soon as the first frame has been
        // reported.
        if (arg == u"--seconds" && i + 1 < args.size()) {
            bool ok = false;
            playSeconds = args[++i].toInt(&ok);
            if (!ok || playSeconds < 0)
                return usageError(QStringLiteral("--seconds takes a whole number"));
        } else if (arg == u"--user-agent" && i + 1 < args.size()) {
            userAgent = args[++i];
        } else if (arg.startsWith(u"--") || !url.isEmpty()) {
            return usageError(QStringLiteral("unexpected argument \"%1\"").arg(arg));
        } else {
            url = arg;
        }
    }
    if (url.isEmpty())
        return usageError(QStringLiteral("play needs a URL"));

    PlayerConfiguration configuration = url.contains(u"/live/") ? PlayerConfiguration::liveConfiguration()
                                                                : PlayerConfiguration::defaultConfiguration();
    // Has to be set before the engine is built from the configuration.
    configuration.headless = true;
    MpvPlayerEngine engine(configuration);
    if (!engine.isValid()) {
        printOut(QStringLiteral("error: %1\n").arg(engine.startError()));
        return 1;
    }

    QElapsedTimer clock;
    QEventLoop loop;
    bool started = false;
    bool failed = false;
    QTimer limit;
    limit.setSingleShot(true);
    // loop is the context object of these connections, so the handlers run in this thread. It is
    // also destroyed before the engine, which cuts the connections before the locals they capture
    // could be used too late.
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&engine, &PlayerEngine::firstFrame, &loop, [&] {
        started = true;
        printOut(QStringLiteral("first frame: %1\n").arg(milliseconds(clock)));
        // Starting the running timer again replaces what was left of the opening limit. With a
        // first frame after 3 s and the default of 5, the loop ends about 8 s after opening.
        limit.start(std::chrono::seconds(playSeconds));
    });
    QObject::connect(&engine, &PlayerEngine::bufferingChanged, &loop, [&](bool buffering) {
        printOut(QStringLiteral("buffering %1 at %2\n")
                     .arg(buffering ? QLatin1String("on") : QLatin1String("off"), milliseconds(clock)));
    });
    QObject::connect(&engine, &PlayerEngine::errorOccurred, &loop, [&](const QString &message) {
        failed = true;
        printOut(QStringLiteral("error: %1\n").arg(message));
        loop.quit();
    });
    QObject::connect(&engine, &PlayerEngine::completedChanged, &loop, [&](bool completed) {
        if (completed) {
            printOut(QStringLiteral("completed at %1\n").arg(milliseconds(clock)));
            loop.quit();
        }
    });

    printOut(QStringLiteral("opening %1\n").arg(url));
    // Started before open(), since the handlers read the clock and an unstarted one has no valid
    // elapsed time.
    clock.start();
    engine.open(MediaItem::stream(url, userAgent));
    limit.start(kOpenLimit);
    loop.exec();

    // A stream that failed has already printed its own error.
    if (!started && !failed)
        printOut(QStringLiteral("error: no picture within %1 s\n").arg(std::chrono::seconds(kOpenLimit).count()));
    printOut(QStringLiteral("position: %1\n").arg(seconds(engine.position())));
    printOut(QStringLiteral("duration: %1\n").arg(seconds(engine.duration())));
    // Both sizes are optional; the line is left out unless the two are known.
    if (engine.videoWidth() && engine.videoHeight())
        printOut(QStringLiteral("video: %1x%2\n").arg(*engine.videoWidth()).arg(*engine.videoHeight()));
    if (!engine.hardwareDecoder().isEmpty())
        printOut(QStringLiteral("hardware decoder: %1\n").arg(engine.hardwareDecoder()));
    for (const MediaTrack &track : engine.audioTracks()) {
        if (!track.isPseudo())
            printOut(trackLine("audio", track));
    }
    for (const MediaTrack &track : engine.subtitleTracks()) {
        if (!track.isPseudo())
            printOut(trackLine("subtitle", track));
    }
    engine.dispose();
    // A first frame alone is not enough: an error later in the playing time also gives 1.
    return started && !failed ? 0 : 1;
}

} // namespace

InspectCommand playCommand()
{
    return {QStringLiteral("play"), PlayHelp::text(), &run};
}
