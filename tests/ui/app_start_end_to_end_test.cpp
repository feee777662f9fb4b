// The app from its start to the home screen: our account service with the demo
// playlists, the stand-in provider, and norvel-iptv itself with --screenshot.
#include "support/backend_fixture.h"
#include "support/provider_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the app until its screenshot with extra arguments; the screen it ended on.
QString screenAfter(const QStringList &extraArguments)
{
    ProviderFixture provider({"--live", "6", "--movies", "6", "--series", "3"});
    QString error;
    if (!provider.start(&error)) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    BackendFixture backend({"--demo-provider", provider.baseUrl()});
    if (!backend.start(&error)) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }

    QTemporaryDir home;
    const QString envFile = home.filePath("app.env");
    {
        QFile env(envFile);
        if (!env.open(QIODevice::WriteOnly)) {
            ADD_FAILURE() << "cannot write " << envFile.toStdString();
            return {};
        }
        env.write("API_URL=" + backend.baseUrl().toUtf8() + "api/\nAPP_VERSION=0.1.0\nIS_BUILD_FOR_STORE=0\n"
                  "DEFAULT_LOCK_CODE=7391\nPORTAL_URL=" + backend.baseUrl().toUtf8() + "portal/\n"
                  "SCRAMBLE_ALPHABET=" + BackendFixture::kAlphabet.toUtf8() + "\n");
    }
    const QString shot = home.filePath("home.png");
    QProcess app;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("NORVEL_ENV_FILE", envFile);
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    app.setProcessEnvironment(environment);
    app.start(QCoreApplication::applicationDirPath() + "/norvel-iptv",
              QStringList{"--screenshot", shot, "--after", "6"} + extraArguments);
    if (!app.waitForFinished(40000)) {
        ADD_FAILURE() << "the app did not quit after its screenshot";
        return {};
    }
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
    EXPECT_FALSE(QImage(shot).isNull());
    return QString::fromUtf8(app.readAllStandardOutput()).trimmed();
}

TEST(AppStartEndToEnd, SignsInSelectsTheDemoPlaylistAndOpensHome)
{
    EXPECT_EQ(screenAfter({}), "HomeScreen");
}

TEST(AppStartEndToEnd, HomeTilesAnswerRealKeys)
{
    // The first arrow highlights "Live TV", the next moves to "Movies", Enter opens it.
    EXPECT_EQ(screenAfter({"--keys", "Down,Right,Return"}), "ContentScreen");
}

} // namespace
