#pragma once

#include <QString>
#include <optional>

// Checks on playlist names and URLs from the API and the portal, and the URL of an
// Xtream Codes account. Each check gives "" when the value is fine, else why not.
class PlaylistInput {
public:
    static constexpr int kMaxName = 200;
    // Bounds the store and the account answer, whoever keeps adding.
    static constexpr int kMaxPlaylistsPerDevice = 100;
    static constexpr int kMaxUrl = 4096;

    static QString nameProblem(const QString &name);
    // An absolute http or https URL with a host, as the player can open nothing else.
    static QString urlProblem(const QString &url);
    // "http://server/get.php?username=U&password=P&type=m3u_plus&output=ts" with U and P
    // percent-encoded; server may leave out "http://". Nothing, with a reason, when a part is unusable.
    static std::optional<QString> xtreamUrl(QString server, const QString &user, const QString &password,
                                            QString *problem);
};
