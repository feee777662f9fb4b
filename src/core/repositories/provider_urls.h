#pragma once

#include <QString>

// Builds the provider URLs that carry the account's user name and password.
// Credentials may hold "&", "#", "%", "+", "/" or spaces, so each one is
// percent-encoded where it goes into a URL; alphanumeric ones stay as they are.
class ProviderUrls {
public:
    // Everything outside the unreserved characters (letters, digits, "-", ".", "_", "~")
    // as %XX of its UTF-8 bytes: safe as a query value and as a path segment.
    static QString encode(const QString &value);

    // server + "/player_api.php?username=" + username + "&password=" + password.
    static QString playerApiUrl(const QString &server, const QString &username, const QString &password);
};
