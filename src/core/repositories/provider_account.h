#pragma once

#include "runtime/app_constants.h"

#include <QString>
#include <optional>

// The provider account of the selected playlist: how its streams and its player API
// are reached. A plain value: the selection produces it and hands it to the
// repositories that talk to the provider; a test builds one and hands it in.
struct ProviderAccount {
    QString serverUrl;
    QString username;
    QString password;
    // The player API login URL; every catalogue request appends its action to it.
    QString apiUrl;
    // Seconds to add to the provider's wall-clock times to get epoch times.
    qint64 timeOffset = 0;
    // Sent with every playback request of the playlist.
    QString userAgent = AppConstants::USER_AGENT_DEFAULT;
    // The playlist is read as an M3U playlist, not through the player API.
    bool isM3uPlaylist = false;

    // Reads server, user name, password and API URL (credentials percent-encoded)
    // from the three forms of playlist URL:
    //  - one holding "username=" and "password=": scheme://host[:port] (a default port is
    //    left out), then "/" + first directory + "/" when the path has one, and the
    //    form-decoded "username" and "password" query values (names in any case);
    //  - one holding "/playlist/": server/playlist/USER/PASSWORD/... (escapes decoded);
    //  - anything else: the whole URL as server, no credentials.
    // Nothing when the URL cannot be read in its form. The other fields keep their defaults.
    static std::optional<ProviderAccount> fromPlaylistUrl(const QString &url);

    bool operator==(const ProviderAccount &) const = default;
};
