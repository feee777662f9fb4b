#pragma once

#include <QString>

// Process-wide constants and the playback user agent.
struct AppConstants {
    // Every HTTP client of the app sends this; players send USER_AGENT.
    static inline const QString USER_AGENT_DEFAULT = QStringLiteral("Norvel IPTV Pro");
    // Playback user agent of the selected playlist; UI thread only.
    static inline QString USER_AGENT = USER_AGENT_DEFAULT;

    static inline const QString CORE_BOX_NAME = QStringLiteral("hive-lumora-pro-box");
    static inline const QString PLAYLIST_BOX_PREFIX = QStringLiteral("oxa-");
};
