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

TEST(AppStartEndToEnd, SignsInSelectsTheDemoPlaylistAndOpensHome)
{
    ProviderFixture provider({"--live", "6", "--movies", "6", "--series", "3"});
    QString error;
    ASSERT_TRUE(provider.start(&error)) << error.toStdString();
    BackendFixture backend({"--demo-provider", provider.baseUrl()});
    ASSERT_TRUE(backend.start(&error)) << error.toStdString();

    QTemporaryDir home;
    const QString envFile = home.filePath("app.env");
    {
        QFile env(envFile);
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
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
    app.start(QCoreApplication::applicationDirPath() + "/norvel-iptv", {"--screenshot", shot, "--after", "6"});
    ASSERT_TRUE(app.waitForFinished(40000)) << "the app did not quit after its screenshot";
    const QString top = QString::fromUtf8(app.readAllStandardOutput()).trimmed();
    EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
    EXPECT_EQ(top, "HomeScreen");
    EXPECT_FALSE(QImage(shot).isNull());
}
