/*
 * Runs the built app as a child process and judges it from outside, by its exit code, its output
 * and the files it leaves. Environment variables give each run a temporary data directory and a
 * chosen configuration file.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts from the system environment so that the child still finds its libraries. The offscreen
// platform lets it run without a display.
QProcessEnvironment appEnvironment(const QTemporaryDir &home, const QString &envFile)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("NORVEL_ENV_FILE"), envFile);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

QString appPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/norvel-iptv");
}

TEST(StartUp, MissingConfigurationStopsWithOneLineNamingTheFile)
{
    QTemporaryDir home;
    // The directory "absent" is never made, so the file cannot exist.
    const QString missing = home.path() + QStringLiteral("/absent/.env");
    QProcess app;
    app.setProcessEnvironment(appEnvironment(home, missing));
    app.start(appPath(), {});
    ASSERT_TRUE(app.waitForFinished(20000));
    EXPECT_NE(app.exitCode(), 0);
    const QString err = QString::fromUtf8(app.readAllStandardError());
    EXPECT_EQ(err.count(u'\n'), 1) << qPrintable(err);
    EXPECT_TRUE(err.contains(missing)) << qPrintable(err);
    EXPECT_TRUE(app.readAllStandardOutput().isEmpty());
}

TEST(StartUp, RunsWithAPrivateDataDirectoryAndCoreBox)
{
    QTemporaryDir home;
    QProcess app;
    app.setProcessEnvironment(appEnvironment(home, QStringLiteral(NORVEL_SOURCE_DIR "/.env")));
    app.start(appPath(), {});
    ASSERT_TRUE(app.waitForStarted());
    // Still running after start-up: it reached the event loop.
    EXPECT_FALSE(app.waitForFinished(3000)) << app.readAllStandardError().constData();
    // Waiting after the kill makes sure the process has ended before its files and remaining
    // output are examined.
    app.kill();
    app.waitForFinished();

    const QString localData = home.path() + QStringLiteral("/Norvel/norvel-iptv-pro/localData");
    const QFileInfo dir(localData);
    ASSERT_TRUE(dir.isDir());
    // Mode 0700 passes; 0750 fails on the group's read and execute bits.
    EXPECT_EQ(dir.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther), 0);
    EXPECT_FALSE(QDir(localData).entryList(QDir::Files).filter(QStringLiteral("hive-lumora-pro-box")).isEmpty());
    EXPECT_TRUE(app.readAllStandardError().isEmpty());
}

} // namespace
