/*
 * Turns the command line into a journey and runs it in the live app, which then exits with the
 * outcome. parse() reads a script file for --journey, or builds a script from the screenshot
 * options; start() creates the start-up watch at once and queues runToTheEnd(), which opens the
 * report, runs the script through a JourneyRunner and ends the event loop with 0 or 1. An unusable
 * --journey still comes back as an option, with the error text set, so the caller has to look at
 * the error before starting.
 */
#include "ui/journey/journey_option.h"

#include "ui/journey/journey_runner.h"
#include "ui/journey/screenshot_option.h"
#include "ui/journey/start_up_watch.h"
#include "ui/shell/my_app.h"

#include <QCoreApplication>
#include <QFile>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// The option is taken by value because the coroutine outlives the timer callback that starts it:
// the copy in its frame stays valid across each co_await. The pointers are not owned and must stay
// valid until the run ends.
QCoro::Task<> runToTheEnd(JourneyOption option, QQuickWindow *window, MyApp *app, const StartUpWatch *startUp,
                          const SingleInstance *instance)
{
    // Unbuffered: each line is in the file once written, for whoever watches the run and
    // when the run is killed.
    QFile report(option.reportPath);
    const bool opened = option.reportPath.isEmpty()
                            ? report.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered)
                            : report.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    if (!opened) {
        std::fprintf(stderr, "norvel-iptv: cannot write the report %s\n", qPrintable(option.reportPath));
        QCoreApplication::exit(1);
        co_return;
    }
    JourneyWorld world{*window, app->router(), app->dialogs()};
    world.startUp = startUp;
    world.instance = instance;
    JourneyRunner runner(option.script, world, report);
    const JourneyRunner::Outcome outcome = co_await runner.run();
    // When the report is stdout this only flushes it: QFile does not close a FILE handle it was
    // given, so the printf below still works.
    report.close();
    if (option.printTopPage)
        std::printf("%s\n", qPrintable(app->router().top()));
    else if (outcome.passed)
        std::printf("journey %s: %d steps in %.1f s\n", qPrintable(option.scriptName), outcome.stepsRun,
                    outcome.elapsedMs / 1000.0);
    // Flushed before anything goes to stderr, so that the lines keep their order when both streams
    // end in one place.
    std::fflush(stdout);
    if (!outcome.passed)
        std::fprintf(stderr, "norvel-iptv: journey %s: %s\n", qPrintable(option.scriptName),
                     qPrintable(outcome.failure));
    QCoreApplication::exit(outcome.passed ? 0 : 1);
}

// Empty when the flag is absent or comes last; parse() tells the two apart with contains().
QString valueAfter(const QStringList &arguments, const QString &flag)
{
    const qsizetype at = arguments.indexOf(flag);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

} // namespace

std::optional<JourneyOption> JourneyOption::parse(const QStringList &arguments, QString *error)
{
    // Checked first, so --journey wins when the screenshot options are given as well.
    if (arguments.contains(QStringLiteral("--journey"))) {
        JourneyOption option;
        option.scriptName = valueAfter(arguments, QStringLiteral("--journey"));
        option.reportPath = valueAfter(arguments, QStringLiteral("--report"));
        if (option.scriptName.isEmpty()) {
            *error = QStringLiteral("--journey needs a script file");
            return option;
        }
        if (arguments.contains(QStringLiteral("--report")) && option.reportPath.isEmpty()) {
            *error = QStringLiteral("--report needs a file name");
            return option;
        }
        QFile file(option.scriptName);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read the journey %1").arg(option.scriptName);
            return option;
        }
        QString reason;
        const auto script = JourneyScript::parse(QString::fromUtf8(file.readAll()), &reason);
        if (!script)
            *error = QStringLiteral("journey %1: %2").arg(option.scriptName, reason);
        else
            option.script = *script;
        return option;
    }
    const std::optional<ScreenshotOption> screenshot = ScreenshotOption::parse(arguments, error);
    if (!screenshot)
        return std::nullopt;
    JourneyOption option;
    option.scriptName = QStringLiteral("--screenshot");
    option.script = screenshot->toJourney();
    option.printTopPage = true;
    return option;
}

void JourneyOption::start(QQuickWindow &window, MyApp &app, const SingleInstance *instance) const
{
    // Now, before the window's first frame; owned by the window.
    const auto *startUp = new StartUpWatch(window, app.router(), app.contentBloc());
    // Inside the event loop, so that the end can end it.
    QTimer::singleShot(0, &window, [option = *this, &window, &app, startUp, instance] {
        runToTheEnd(option, &window, &app, startUp, instance);
    });
}
