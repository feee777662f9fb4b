// One app per store: a second start of norvel-iptv on the same data folders raises the
// running app's window and ends, however the two starts fall; a journey, which cannot
// run in another app, says so instead; an app that was killed leaves nothing that keeps
// the next one from starting. Real processes throughout.
#include "support/app_journey.h"

#include <QJsonArray>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QStringList kSmallCatalogue{"--live", "6", "--movies", "6", "--series", "3"};

// Home, then wait for a later start to raise the window.
const QString kRaisedJourney = QStringLiteral("until HomeScreen 30\n"
                                              "state\n"
                                              "until-raised 30\n"
                                              "state\n");

struct Started {
    std::unique_ptr<QProcess> process;
    QString report;
};

Started startJourney(AppJourney &app, const QString &script, const QString &data)
{
    const QString scriptFile = app.writeScript(script);
    const QString report = scriptFile + QStringLiteral(".jsonl");
    return {app.start({"--journey", scriptFile, "--report", report}, app.environment(data)), report};
}

// Until the app reported its first state (it is home), or ended.
bool reachedHome(const Started &started)
{
    return QTest::qWaitFor(
        [&] {
            return !AppJourney::readReport(started.report).isEmpty()
                   || started.process->state() == QProcess::NotRunning;
        },
        40000);
}

TEST(SingleInstanceEndToEnd, ASecondStartRaisesTheRunningAppAndEnds)
{
    AppJourney app(kSmallCatalogue);
    const QString data = app.newDataFolder();
    const Started first = startJourney(app, kRaisedJourney, data);
    ASSERT_TRUE(reachedHome(first));
    ASSERT_EQ(first.process->state(), QProcess::Running) << first.process->readAllStandardError().toStdString();

    // Another store is an app of its own; its window takes the keys from the first one's.
    const AppJourney::Run other = app.runWith({"--screenshot", app.filePath("other.png"), "--after", "0.5"}, 30000);
    EXPECT_EQ(other.exitCode, 0) << other.errors.toStdString();
    EXPECT_EQ(other.output.trimmed(), "SplashScreen");

    // A journey on the same store neither runs nor raises anything.
    const std::unique_ptr<QProcess> scripted =
        app.start({"--screenshot", app.filePath("none.png"), "--after", "0.5"}, app.environment(data));
    const AppJourney::Run refused = AppJourney::finish(*scripted, 20000);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.errors.contains("another app runs on the data folder " + data + "/Norvel/norvel-iptv-pro"))
        << refused.errors.toStdString();
    EXPECT_FALSE(QFile::exists(app.filePath("none.png")));

    const std::unique_ptr<QProcess> again = app.start({}, app.environment(data));
    const AppJourney::Run raising = AppJourney::finish(*again, 20000);
    EXPECT_EQ(raising.exitCode, 0);
    EXPECT_TRUE(raising.output.isEmpty() && raising.errors.isEmpty()) << raising.errors.toStdString();

    const AppJourney::Run run = AppJourney::finish(*first.process, 40000);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QList<QJsonObject> states = AppJourney::readReport(first.report);
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[0]["window"]["raises"].toInt(), 0);
    EXPECT_EQ(states[1]["window"]["raises"].toInt(), 1);
    EXPECT_TRUE(states[1]["window"]["active"].toBool());
    EXPECT_FALSE(states[1]["window"]["minimized"].toBool());
    EXPECT_EQ(states[1]["stack"].toArray(), QJsonArray({"HomeScreen"})) << "the running app keeps where it was";
}

TEST(SingleInstanceEndToEnd, OfTwoStartsAtOnceOneRunsAndTheOtherEnds)
{
    AppJourney app(kSmallCatalogue);
    const QProcessEnvironment environment = app.environment(app.newDataFolder());
    const std::unique_ptr<QProcess> starts[] = {app.start({}, environment), app.start({}, environment)};
    // Whichever of the two lost ends at once; the other is the app and keeps running.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return starts[0]->state() == QProcess::NotRunning || starts[1]->state() == QProcess::NotRunning; },
        20000));
    QTest::qWait(2000);
    const int ended = starts[0]->state() == QProcess::NotRunning ? 0 : 1;
    EXPECT_EQ(starts[ended]->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(starts[ended]->exitCode(), 0) << starts[ended]->readAllStandardError().toStdString();
    EXPECT_EQ(starts[1 - ended]->state(), QProcess::Running) << "one of the two is the app";
    starts[1 - ended]->kill();
    starts[1 - ended]->waitForFinished();
}

TEST(SingleInstanceEndToEnd, AKilledAppDoesNotKeepTheNextFromStarting)
{
    AppJourney app(kSmallCatalogue);
    const QString data = app.newDataFolder();
    const Started killed = startJourney(app, QStringLiteral("until HomeScreen 30\nstate\nwait 60\n"), data);
    ASSERT_TRUE(reachedHome(killed));
    killed.process->kill();
    killed.process->waitForFinished();

    const Started next = startJourney(app, QStringLiteral("until HomeScreen 30\nstate\n"), data);
    const AppJourney::Run run = AppJourney::finish(*next.process, 60000);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QList<QJsonObject> states = AppJourney::readReport(next.report);
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(states[0]["stack"].toArray(), QJsonArray({"HomeScreen"}));
}

} // namespace
