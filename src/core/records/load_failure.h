#pragma once

#include <QString>
#include <optional>

class QNetworkReply;

// Why the selected playlist's catalogue could not be loaded, as the user is told it:
// what went wrong and the address that was asked, without the user name and password
// it carried. A plain value, passed from the download or login that failed up to the
// screens.
struct LoadFailure {
    enum class Kind {
        Refused,      // nothing listens there: the server refused the connection
        Unreachable,  // no such host, no network, a connection that broke off
        TimedOut,     // no complete answer in time
        NotFound,     // 404 or 410, or no such file
        ServerError,  // any other status outside 2xx (httpStatus)
        NotAPlaylist, // an answer, but no playlist: a web page, a picture, nothing at all
        LoginRefused, // the provider's player API refused the account
    };

    Kind kind = Kind::Unreachable;
    // Without credentials (withoutCredentials).
    QString address;
    // The answer's status for NotFound and ServerError; 0 when there was none.
    int httpStatus = 0;

    LoadFailure() = default;
    LoadFailure(Kind failureKind, const QString &url, int status = 0);

    // Why reply, finished, brought no body to use: nothing for a 2xx answer without
    // an error. The address is the one asked for.
    static std::optional<LoadFailure> ofReply(const QNetworkReply &reply);

    // url without its user info and without the query values named "username" and
    // "password" (in any case); a "/playlist/USER/PASSWORD/..." path keeps only
    // "/playlist/". Text that is no URL at all gives "": it may be anything.
    static QString withoutCredentials(const QString &url);

    bool operator==(const LoadFailure &) const = default;
};
