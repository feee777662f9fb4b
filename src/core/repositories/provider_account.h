#pragma once

#include <QString>
#include <optional>

// The Xtream account a playlist URL names: its server and credentials.
struct ProviderAccount {
    QString serverUrl;
    QString username;
    QString password;

    // The player API login URL, credentials percent-encoded.
    QString apiUrl() const;

    // Reads the three forms of playlist URL:
    //  - one holding "username=" and "password=": scheme://host[:port] (a default port is
    //    left out), then "/" + first directory + "/" when the path has one, and the
    //    form-decoded "username" and "password" query values (names in any case);
    //  - one holding "/playlist/": server/playlist/USER/PASSWORD/... (escapes decoded);
    //  - anything else: the whole URL as server, no credentials.
    // Nothing when the URL cannot be read in its form.
    static std::optional<ProviderAccount> fromPlaylistUrl(const QString &url);
};
