#pragma once

// What the installed app is, file by file, below the prefix /usr: the launcher users
// run, the program it starts, the deployment settings, the desktop entry, the AppStream
// metainfo and the icons. Nothing for developers (servers, tools, tests).
#include <QString>
#include <QStringList>

inline const QStringList kIconSizes{"16", "22", "24", "32", "48", "64", "128", "256", "512"};

inline QStringList installedFiles()
{
    const QString id = QStringLiteral(NORVEL_APP_ID);
    QStringList files{"usr/bin/norvel-iptv",
                      "usr/libexec/norvel-iptv-pro/norvel-iptv-bin",
                      "usr/share/norvel-iptv-pro/deployment.env",
                      "usr/share/applications/" + id + ".desktop",
                      "usr/share/metainfo/" + id + ".metainfo.xml",
                      "usr/share/icons/hicolor/scalable/apps/" + id + ".svg"};
    for (const QString &size : kIconSizes)
        files << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size, id);
    files.sort();
    return files;
}
