/*
 * Joins a server address and percent-encoded credentials into a player API query; the server goes
 * in as given, so a trailing slash would double.
 */
#include "repositories/provider_urls.h"

#include <QUrl>

QString ProviderUrls::encode(const QString &value)
{
    // toPercentEncoding leaves exactly the unreserved set alone.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString ProviderUrls::playerApiUrl(const QString &server, const QString &username, const QString &password)
{
    return server + QLatin1String("/player_api.php?username=") + encode(username) + QLatin1String("&password=")
           + encode(password);
}
