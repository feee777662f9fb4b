// The Debian package the PackageBuild test makes (cpack): what it holds and needs, and,
// where the tests run as root, apt-get installing it, the installed app starting against
// our stand-in servers and going home, and apt-get purge leaving nothing of it behind.
#include "command.h"
#include "installed_files.h"
#include "support/app_journey.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString kPackage = QStringLiteral(NORVEL_DEBIAN_PACKAGE);

QString controlField(const QString &field)
{
    const CommandResult read = runCommand("dpkg-deb", {"--field", kPackage, field});
    EXPECT_EQ(read.exitCode, 0) << read.said();
    return read.output.trimmed();
}

// The names of a Depends or Recommends field, without versions and alternatives.
QStringList packageNames(const QString &field)
{
    QStringList names;
    for (const QString &item : field.split(QRegularExpression(QStringLiteral("[,|]")), Qt::SkipEmptyParts))
        names << item.trimmed().section(u' ', 0, 0);
    return names;
}

// The files of the package, without the folders that hold them.
QStringList packageFiles()
{
    const CommandResult listing = runCommand("dpkg-deb", {"--contents", kPackage});
    EXPECT_EQ(listing.exitCode, 0) << listing.said();
    QStringList files;
    for (const QString &line : listing.output.split(u'\n', Qt::SkipEmptyParts)) {
        const QString path = line.section(u' ', -1).mid(2); // "./usr/bin/x" -> "usr/bin/x"
        if (!line.startsWith(u'd'))
            files << path;
    }
    files.sort();
    return files;
}

TEST(DebianPackage, HoldsTheAppAndNeedsOnlyWhatItRunsWith)
{
    ASSERT_TRUE(QFile::exists(kPackage)) << "the PackageBuild test makes it";
    EXPECT_EQ(controlField("Package"), NORVEL_PACKAGE_NAME);
    EXPECT_EQ(packageFiles(), installedFiles());

    const QStringList depends = packageNames(controlField("Depends"));
    // What the programs link, and what the app opens by name: libmpv, the QML modules,
    // the window system plugins, the fonts, xdg-open.
    for (const char *needed : {"libc6",
                               "libqt6core6",
                               "libqt6gui6",
                               "libqt6network6",
                               "libqt6qml6",
                               "libqt6quick6",
                               "libqt6svg6",
                               "libqcoro6core0",
                               "libsqlite3-0",
                               "libsimdjson14",
                               "libisal2",
                               "libqrencode4",
                               "libmpv2",
                               "qml6-module-qtquick",
                               "qml6-module-qtquick-controls",
                               "qml6-module-qtquick-layouts",
                               "qml6-module-qtquick-shapes",
                               "qml6-module-qtquick-window",
                               "qt6-qpa-plugins",
                               "fonts-roboto-unhinted",
                               "fonts-noto-core",
                               "fonts-noto-cjk",
                               "xdg-utils"})
        EXPECT_TRUE(depends.contains(QLatin1String(needed))) << needed << " in " << depends.join(", ").toStdString();
    for (const QString &name : depends)
        EXPECT_FALSE(name.endsWith("-dev") || name.contains("gtest") || name.contains("benchmark"))
            << "a build dependency: " << name.toStdString();
    EXPECT_TRUE(packageNames(controlField("Recommends")).contains("qt6-wayland"));
}

// Whether dpkg has the package installed now.
bool installed()
{
    const CommandResult status =
        runCommand("dpkg-query", {"--show", "--showformat=${db:Status-Status}", NORVEL_PACKAGE_NAME});
    return status.exitCode == 0 && status.output == "installed";
}

CommandResult apt(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DEBIAN_FRONTEND", "noninteractive");
    // Another apt-get on the machine (a dependency install) holds the lock for a while.
    return runCommand("apt-get", QStringList{"-y", "-q", "-o", "DPkg::Lock::Timeout=300"} + arguments, 600000,
                      environment);
}

// Removes the package at the end of the test, however the test ends.
struct PurgeAtTheEnd {
    ~PurgeAtTheEnd()
    {
        if (installed())
            apt({"purge", NORVEL_PACKAGE_NAME});
    }
};

// What is left below /usr with our name in it.
QStringList oursUnderUsr()
{
    QStringList left;
    QDirIterator it("/usr", QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        if (name.contains(QLatin1String("norvel"), Qt::CaseInsensitive) || name.startsWith(NORVEL_APP_ID))
            left << path;
    }
    return left;
}

TEST(DebianPackage, InstallsWithAptStartsHomeAndPurgesCleanly)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "installing a package with apt-get needs root";
    ASSERT_TRUE(QFile::exists(kPackage)) << "the PackageBuild test makes it";
    // One install at a time on this machine, whichever build folder it comes from.
    const int lock = open("/run/lock/norvel-package-test.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    const PurgeAtTheEnd purge;
    if (installed()) // left by a test that was killed
        ASSERT_EQ(apt({"purge", NORVEL_PACKAGE_NAME}).exitCode, 0);
    const QStringList before = oursUnderUsr();
    ASSERT_TRUE(before.isEmpty()) << before.join(", ").toStdString();

    // From the file alone: every package it needs is on this machine already (the test
    // command installs them), so nothing is fetched from anywhere.
    const CommandResult plan = apt({"install", "--simulate", kPackage});
    ASSERT_EQ(plan.exitCode, 0) << plan.said();
    const QStringList installs = plan.output.split(u'\n').filter(QRegularExpression(QStringLiteral("^Inst ")));
    ASSERT_EQ(installs.size(), 1) << "would fetch what the test command should have installed: " << plan.said();
    const CommandResult install = apt({"install", kPackage});
    ASSERT_EQ(install.exitCode, 0) << install.said();
    ASSERT_TRUE(installed());
    for (const QString &file : installedFiles())
        EXPECT_TRUE(QFile::exists('/' + file)) << file.toStdString();

    AppJourney app({"--live", "6", "--movies", "6", "--series", "3"});
    app.setProgram("/usr/bin/norvel-iptv");
    const AppJourney::Run run = app.run("until HomeScreen 30\nstate\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.states.size(), 1);
    EXPECT_EQ(run.states[0]["stack"].toArray(), QJsonArray({"HomeScreen"}));
    EXPECT_EQ(run.states[0]["screen"]["playlist"].toString(), "Demo Xtream");

    const CommandResult removal = apt({"purge", NORVEL_PACKAGE_NAME});
    ASSERT_EQ(removal.exitCode, 0) << removal.said();
    EXPECT_FALSE(installed());
    const QStringList after = oursUnderUsr();
    EXPECT_TRUE(after.isEmpty()) << after.join(", ").toStdString();
    close(lock);
}

} // namespace
