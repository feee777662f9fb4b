#pragma once

#include "playback/player_engine.h"

#include <QString>
#include <QStringList>

// Another media player on this machine that a stream is handed to: mpv, VLC, or any
// program the user names. It gets the address with the agent, referrer and other headers
// our own engine sends, and the title, as an argument list: never through a shell, since
// addresses and titles come from the provider. It runs on its own and outlives the app.
class ExternalPlayer {
public:
    enum class Kind { Mpv, Vlc, Other };

    // program: an absolute path, or a name the search path resolves.
    explicit ExternalPlayer(QString program);

    // The players offered first, where the search path has them: mpv, then VLC (absolute paths).
    static QStringList installed();
    // By the program's file name: "mpv"; "vlc" or "cvlc"; anything else is Other.
    static Kind kindOf(const QString &program);

    const QString &program() const { return m_program; }
    Kind kind() const { return m_kind; }

    // mpv and VLC get the agent, referrer and title as their own options (VLC has none for
    // other headers); any other program only the address. Empty when the address is empty
    // or could pass for an option (it starts with "-").
    QStringList arguments(const MediaItem &media, const QString &title) const;
    // Starts the player detached, its output going nowhere; false when the address is
    // refused or the program cannot be started (missing, not executable).
    bool start(const MediaItem &media, const QString &title) const;

private:
    QString m_program;
    Kind m_kind;
};
