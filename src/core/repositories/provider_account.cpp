/*
 * Splits a playlist URL into server, user name and password and derives the player API URL from
 * them. fromPlaylistUrl() chooses the form by plain substring tests, and each form ends in
 * withApiUrl(), so the API URL always matches the three parts. Credentials are decoded once on the
 * way in, because they are encoded again when a URL is built. The functions share no state.
 */
#include "repositories/provider_account.h"

#include "repositories/provider_urls.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QUrl>
#include <algorithm>

namespace {

int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("http"))
        return 80;
    if (scheme == QLatin1String("https"))
        return 443;
    // No real port equals -1, so for other schemes an explicit port is kept.
    return -1;
}

// "+" is a space in a query; then percent escapes.
QString formDecode(QString text)
{
    // The plus signs go first, since an escaped plus must survive: "a%2Bb+c" becomes "a+b c".
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

// Query parameters in order of first appearance, each with its first value.
QList<QPair<QString, QString>> queryParameters(const QString &query)
{
    QList<QPair<QString, QString>> parameters;
    for (const QString &pair : query.split(QLatin1Char('&'))) {
        if (pair.isEmpty())
            continue;
        // Only the first "=" separates, so "password=a=b" gives the value "a=b". A piece without
        // "=" is a name with an empty value.
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString name = formDecode(equals < 0 ? pair : pair.left(equals));
        const QString value = equals < 0 ? QString() : formDecode(pair.mid(equals + 1));
        // Names are compared decoded but case-sensitively, so "username" and "USERNAME" both
        // remain in the list.
        const bool seen =
            std::any_of(parameters.cbegin(), parameters.cend(), [&name](const auto &p) { return p.first == name; });
        if (!seen)
            parameters.append({name, value});
    }
    return parameters;
}

ProviderAccount withApiUrl(const QString &server, const QString &username, const QString &password)
{
    ProviderAccount account;
    account.serverUrl = server;
    account.username = username;
    account.password = password;
    account.apiUrl = ProviderUrls::playerApiUrl(server, username, password);
    return account;
}

std::optional<ProviderAccount> fromQueryForm(const QString &url)
{
    const QUrl uri(url);
    if (!uri.isValid())
        return std::nullopt;
    QString host = uri.host();
    // QUrl::host() returns an IPv6 address without its brackets, and a port could not be told
    // apart without them.
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']'); // IPv6 literal
    QString server = uri.scheme() + QLatin1String("://") + host;
    const int port = uri.port();
    // port() is -1 when the URL names none. With http, 80 is dropped and 8080 kept; with https, 80
    // is kept.
    if (port >= 0 && port != defaultPort(uri.scheme()))
        server += QLatin1Char(':') + QString::number(port);
    // Panels installed under a folder serve the API from that (first) folder.
    const QStringList pieces = uri.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
    // The leading slash makes the first piece empty. "/get.php" has two pieces and adds nothing,
    // while "/panel/get.php" has three and adds "/panel/".
    if (pieces.size() >= 3)
        server += QLatin1Char('/') + pieces[1] + QLatin1Char('/');
    QString username;
    QString password;
    // The query is taken fully encoded so that an escaped "&" or "=" inside a password is not
    // taken for a separator; queryParameters() decodes after splitting.
    for (const auto &[name, value] : queryParameters(uri.query(QUrl::FullyEncoded))) {
        // An empty value must not overwrite one found under another spelling of the name. Among
        // non-empty ones the last wins.
        if (value.isEmpty())
            continue;
        const QString key = name.toLower();
        if (key == QLatin1String("username"))
            username = value;
        else if (key == QLatin1String("password"))
            password = value;
    }
    return withApiUrl(server, username, password);
}

std::optional<ProviderAccount> fromPathForm(const QString &url)
{
    const QStringList parts = url.split(QLatin1String("/playlist/"));
    const QStringList pieces = parts[1].split(QLatin1Char('/'));
    if (pieces.size() < 2)
        return std::nullopt;
    // Path pieces may carry percent escapes; they are encoded again when put into a URL.
    return withApiUrl(parts[0], QUrl::fromPercentEncoding(pieces[0].toUtf8()),
                      QUrl::fromPercentEncoding(pieces[1].toUtf8()));
}

} // namespace

std::optional<ProviderAccount> ProviderAccount::fromPlaylistUrl(const QString &url)
{
    // Tested first, so a URL with both credentials in its query is read that way even when its
    // path contains "/playlist/".
    if (url.contains(QLatin1String("username=")) && url.contains(QLatin1String("password=")))
        return fromQueryForm(url);
    if (url.contains(QLatin1String("/playlist/")))
        return fromPathForm(url);
    return withApiUrl(url, QString(), QString());
}
