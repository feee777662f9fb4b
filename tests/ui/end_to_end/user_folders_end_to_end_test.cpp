// Where the app keeps what it writes: its data, configuration and cache in the folders
// the XDG base directory variables name, else in their defaults under the home folder,
// and nothing anywhere else in the home folder. The app itself, through Live TV and back.
#include "support/app_journey.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

// Every file the run left under a folder, relative to it.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    return files;
}

TEST(UserFoldersEndToEnd, WritesOnlyWhereTheBaseDirectoryVariablesSay)
{
    AppJourney app({"--live", "6", "--movies", "6", "--series", "3"});
    const struct {
        const char *name;
        bool variablesSet;
    } cases[] = {{"with XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME", true},
                 {"without them: ~/.local/share, ~/.config, ~/.cache", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString root = app.newDataFolder();
        const QString home = root + "/home";
        QDir().mkpath(home);
        QProcessEnvironment environment = app.environment(root + "/unused");
        environment.insert("HOME", home);
        QString data = home + "/.local/share", config = home + "/.config", cache = home + "/.cache";
        if (c.variablesSet) {
            data = root + "/xdg-data";
            config = root + "/xdg-config";
            cache = root + "/xdg-cache";
            environment.insert("XDG_DATA_HOME", data);
            environment.insert("XDG_CONFIG_HOME", config);
            environment.insert("XDG_CACHE_HOME", cache);
        } else {
            for (const char *variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
                environment.remove(variable);
        }
        const QString script = app.writeScript("until HomeScreen 30\n"
                                               "press Live TV\n"
                                               "until ChannelsScreen 10\n"
                                               "wait 1\n"
                                               "press Back\n"
                                               "until HomeScreen 10\n");
        const std::unique_ptr<QProcess> process = app.start({"--journey", script}, environment);
        const AppJourney::Run run = AppJourney::finish(*process);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

        const QString store = data + "/Norvel/norvel-iptv-pro/localData";
        EXPECT_FALSE(QDir(store).entryList(QDir::Files).isEmpty()) << store.toStdString();
        for (const QString &file : filesUnder(home)) {
            const QString path = home + '/' + file;
            EXPECT_TRUE(path.startsWith(data + '/') || path.startsWith(config + '/') || path.startsWith(cache + '/'))
                << "written outside the base directories: " << path.toStdString();
        }
        EXPECT_FALSE(QDir(root + "/unused").exists());
    }
}

} // namespace
