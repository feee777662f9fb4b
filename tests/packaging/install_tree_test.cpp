// `cmake --install` of this build, staged below a temporary folder as a package would
// be: the files it puts where, that the desktop tools accept them, and that the launcher,
// the program and its settings find each other where they landed.
#include "command.h"
#include "installed_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so every test installs into a temporary
// folder of its own. That lets one test overwrite or remove installed files without another seeing
// it.
class InstallTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // DESTDIR goes in front of the prefix, so with /usr the files land in the temporary
        // folder's own usr/ and not in the system's. Relative paths in these tests therefore begin
        // with "usr/".
        environment.insert("DESTDIR", m_tree.path());
        const CommandResult install =
            runCommand(NORVEL_CMAKE, {"--install", NORVEL_BUILD_DIR, "--prefix", "/usr"}, 120000, environment);
        // A fatal failure in SetUp keeps the test body from running against a half-filled tree.
        ASSERT_EQ(install.exitCode, 0) << install.said();
    }

    QString path(const QString &relative) const { return m_tree.filePath(relative); }

    QStringList files() const
    {
        QStringList files;
        // Hidden files are listed too, or a stray dotfile would go unnoticed. Folders are not
        // listed, so an empty one does not count as a difference.
        QDirIterator it(m_tree.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(m_tree.path()).relativeFilePath(it.next());
        // QDirIterator promises no order, and installedFiles() sorts its list as well, so the two
        // can be compared directly.
        files.sort();
        return files;
    }

    QTemporaryDir m_tree;
};

TEST_F(InstallTree, HoldsTheAppAndNothingElse)
{
    EXPECT_EQ(files(), installedFiles());
    EXPECT_TRUE(QFileInfo(path("usr/bin/norvel-iptv")).isExecutable());
    EXPECT_TRUE(QFileInfo(path("usr/libexec/norvel-iptv-pro/norvel-iptv-bin")).isExecutable());

    QFile installed(path("usr/share/norvel-iptv-pro/deployment.env"));
    QFile repository(NORVEL_SOURCE_DIR "/.env");
    // Both files must open before the comparison: two failed reads would give two empty arrays,
    // which compare equal.
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly) && repository.open(QIODevice::ReadOnly));
    EXPECT_EQ(installed.readAll(), repository.readAll());

    for (const QString &size : kIconSizes) {
        // Size "48" fills both %1 places and gives hicolor/48x48/apps. An image that is missing or
        // cannot be read has size 0x0, so the size check below catches it.
        const QImage icon(path(QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size, NORVEL_APP_ID)));
        EXPECT_EQ(icon.size(), QSize(size.toInt(), size.toInt())) << size.toStdString();
        EXPECT_TRUE(icon.hasAlphaChannel());
    }
}

TEST_F(InstallTree, PassesTheDesktopTools)
{
    const CommandResult entry =
        runCommand("desktop-file-validate", {path("usr/share/applications/" NORVEL_APP_ID ".desktop")});
    EXPECT_EQ(entry.exitCode, 0) << entry.said();
    EXPECT_TRUE(entry.output.isEmpty()) << "no hints either: " << entry.said();
    // The metainfo with its desktop entry and icons, as a software centre reads them.
    const CommandResult tree = runCommand("appstreamcli", {"validate-tree", "--no-net", m_tree.path()});
    EXPECT_EQ(tree.exitCode, 0) << tree.said();
}

TEST_F(InstallTree, TheInstalledAppFindsItsProgramAndSettings)
{
    const QString settings = path("usr/share/norvel-iptv-pro/deployment.env");
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A value inherited from the tester's shell could point the app at other settings than the
    // installed ones.
    environment.remove("NORVEL_ENV_FILE");
    for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.insert(variable, home.filePath(variable));
    const QStringList screenshot{"--screenshot", home.filePath("splash.png"), "--after", "0.3"};

    // Its own settings, but to an address where nobody answers: this test signs in nowhere.
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("API_URL=http://127.0.0.1:9/api/\nAPP_VERSION=0.1.0\nIS_BUILD_FOR_STORE=0\n");
    // Closing flushes the buffered text to disk before the app starts and reads it.
    file.close();
    const CommandResult started = runCommand(path("usr/bin/norvel-iptv"), screenshot, 60000, environment);
    EXPECT_EQ(started.exitCode, 0) << started.said();
    EXPECT_EQ(started.output.trimmed(), "SplashScreen") << started.said();

    // The same launch with the settings gone must fail and name their path in the staged tree,
    // which shows where the installed app looks for them.
    ASSERT_TRUE(QFile::remove(settings));
    const CommandResult missing = runCommand(path("usr/bin/norvel-iptv"), screenshot, 60000, environment);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errors.contains("cannot read the configuration file " + settings)) << missing.said();
}

} // namespace
