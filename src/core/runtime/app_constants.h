#pragma once

#include <QString>

// Process-wide constants.
struct AppConstants {
    // Every HTTP client of the app sends this; players send the selected playlist's
    // own agent (ProviderAccount::userAgent), which defaults to it.
    static inline const QString USER_AGENT_DEFAULT = QStringLiteral("Norvel IPTV Pro");

    static inline const QString CORE_BOX_NAME = QStringLiteral("hive-lumora-pro-box");
    static inline const QString PLAYLIST_BOX_PREFIX = QStringLiteral("oxa-");
};
