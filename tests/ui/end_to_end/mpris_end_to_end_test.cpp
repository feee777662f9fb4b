// The desktop's media controls on the real app: the app runs against the stand-in
// servers on a private session bus, a journey opens a live channel full screen, and
// playerctl (as the desktop's controls and media keys do) pauses and plays it, skips to
// the next channel, reads title and artwork, and stops it back to the lists.
#include "support/app_journey.h"
#include "support/session_bus.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// playerctl on the private bus, aimed at the app; each call bounded to 5 s.
struct Playerctl {
    QString address;

    QString operator()(const QStringList &arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
        process.setProcessEnvironment(environment);
        process.start("playerctl", QStringList{"--player=norvel_iptv"} + arguments);
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
            return QStringLiteral("(playerctl did not answer)");
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // Asks until the answer passes, at most timeoutMs; the last answer.
    QString until(const QStringList &arguments, const std::function<bool(const QString &)> &passes, int timeoutMs) const
    {
        const QDeadlineTimer deadline(timeoutMs);
        QString answer = (*this)(arguments);
        while (!passes(answer) && !deadline.hasExpired()) {
            QTest::qWait(200);
            answer = (*this)(arguments);
        }
        return answer;
    }
    QString untilEquals(const QStringList &arguments, const QString &expected, int timeoutMs) const
    {
        return until(
            arguments, [&expected](const QString &answer) { return answer == expected; }, timeoutMs);
    }
};

TEST(MprisEndToEnd, PlayerctlPausesSkipsReadsAndStopsTheLiveChannel)
{
    if (QStandardPaths::findExecutable("playerctl").isEmpty())
        GTEST_SKIP() << "playerctl is not installed (scripts/install-deps.sh installs it)";
    SessionBus bus;
    QString error;
    ASSERT_TRUE(bus.start(&error)) << error.toStdString();
    AppJourney app({"--live", "4", "--movies", "1", "--series", "1"});
    app.setEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.address());
    QMap<QString, QJsonObject> channels; // by id
    for (const QJsonValue &stream : app.provider().get(ProviderFixture::apiPath("get_live_streams")).json().array())
        channels.insert(QString::number(stream.toObject().value("stream_id").toInteger()), stream.toObject());
    ASSERT_GE(channels.size(), 2);

    // The first channel of All full screen; then the journey waits for what the desktop does.
    ASSERT_TRUE(app.start("until HomeScreen 30\n"
                          "press Live TV\n"
                          "until ChannelsScreen\n"
                          "until-playing 20\n"
                          "key Right\n"
                          "key Return\n"
                          "until-screen fullScreen=true\n"
                          "state\n"
                          "until-screen channelIndex=1 40\n"
                          "until-playing 20\n"
                          "state\n"
                          "until-screen fullScreen=false 40\n"
                          "state\n"
                          // Time for the test to see the player gone before the app ends.
                          "wait 3\n"));
    const Playerctl playerctl{bus.address()};

    EXPECT_EQ(playerctl.untilEquals({"status"}, "Playing", 45000), QStringLiteral("Playing"))
        << "the full-screen player, on the bus";
    const QString first = playerctl({"metadata", "--format", "{{xesam:title}}|{{mpris:artUrl}}"});
    const QStringList titles = [&channels] {
        QStringList names;
        for (const QJsonObject &channel : channels)
            names << channel.value("name").toString();
        return names;
    }();
    const QString firstTitle = first.section('|', 0, 0);
    EXPECT_TRUE(titles.contains(firstTitle)) << first.toStdString();
    EXPECT_TRUE(first.section('|', 1).startsWith("http://127.0.0.1:")) << "the channel's logo: " << first.toStdString();
    EXPECT_EQ(playerctl({"metadata", "--format", "{{mpris:length}}"}), QString()) << "a live stream has no length";

    playerctl({"play-pause"});
    EXPECT_EQ(playerctl.untilEquals({"status"}, "Paused", 5000), QStringLiteral("Paused"));
    playerctl({"play-pause"});
    EXPECT_EQ(playerctl.untilEquals({"status"}, "Playing", 5000), QStringLiteral("Playing"));

    playerctl({"next"});
    const QString second = playerctl.until(
        {"metadata", "xesam:title"}, [&firstTitle](const QString &title) { return title != firstTitle; }, 10000);
    EXPECT_NE(second, firstTitle) << "next switched the channel";

    playerctl({"stop"});
    EXPECT_EQ(playerctl.untilEquals({"status"}, "Stopped", 10000), QStringLiteral("Stopped"))
        << "back at the lists: no player in front";

    const AppJourney::Run run = app.finish(60000);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 3) << run.statesText().toStdString();
    const QString firstId = AppJourney::screenOf(run.states[0]).value("channel").toString();
    const QString secondId = AppJourney::screenOf(run.states[1]).value("channel").toString();
    EXPECT_EQ(channels.value(firstId).value("name").toString(), firstTitle);
    EXPECT_EQ(channels.value(secondId).value("name").toString(), second) << "the metadata names the new channel";
    EXPECT_EQ(first.section('|', 1), channels.value(firstId).value("stream_icon").toString());
    EXPECT_TRUE(run.states[1].value("player").toObject().value("url").toString().endsWith("/" + secondId + ".ts"));
    EXPECT_EQ(run.states[2].value("top").toObject().value("page").toString(), QStringLiteral("ChannelsScreen"));
}

} // namespace
