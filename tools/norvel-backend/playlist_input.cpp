/*
 * Judges typed names and addresses, returning the first reason that applies as a bare clause which
 * callers build into a sentence. xtreamUrl() first completes the server address, passes it through
 * urlProblem(), and only then builds the account's URL from it.
 */
#include "playlist_input.h"

#include <QUrl>
#include <algorithm>

namespace {

bool hasControlCharacters(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

QString PlaylistInput::nameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("the playlist name is empty");
    // size() counts UTF-16 units, so a character outside the basic plane counts as two of the 200.
    if (name.size() > kMaxName)
        return QStringLiteral("the playlist name is longer than %1 characters").arg(kMaxName);
    if (hasControlCharacters(name))
        return QStringLiteral("the playlist name holds control characters");
    return {};
}

QString PlaylistInput::urlProblem(const QString &url)
{
    if (url.isEmpty())
        return QStringLiteral("the playlist URL is empty");
    if (url.size() > kMaxUrl)
        return QStringLiteral("the playlist URL is longer than %1 characters").arg(kMaxUrl);
    // Tolerant: pasted URLs often hold characters a strict parser refuses (quotes,
    // braces in passwords); the player encodes them itself.
    const QUrl parsed(url, QUrl::TolerantMode);
    // Spaces are looked for in the raw text, since the tolerant parser would encode one instead of
    // refusing it.
    if (hasControlCharacters(url) || url.contains(u' ') || !parsed.isValid())
        return QStringLiteral("the playlist URL is not a valid URL");
    if ((parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https"))
        || parsed.host().isEmpty())
        return QStringLiteral("the playlist URL must start with http:// or https:// and name a server");
    return {};
}

std::optional<QString> PlaylistInput::xtreamUrl(QString server, const QString &user, const QString &password,
                                                QString *problem)
{
    server = server.trimmed();
    if (!server.isEmpty() && !server.contains(QLatin1String("://")))
        server.prepend(QLatin1String("http://"));
    while (server.endsWith(u'/'))
        server.chop(1);
    *problem = urlProblem(server);
    // After a '?' or '#' the path appended below would become part of the query or fragment.
    if (problem->isEmpty() && (server.contains(u'?') || server.contains(u'#')))
        *problem = QStringLiteral("the server address must not hold a query");
    if (problem->isEmpty() && (user.isEmpty() || password.isEmpty()))
        *problem = QStringLiteral("the user name and the password are both needed");
    if (!problem->isEmpty())
        return std::nullopt;
    // Encoding keeps a '&' in a password from starting a new field: "a&b" is sent as "a%26b".
    return server + QStringLiteral("/get.php?username=") + QString::fromLatin1(QUrl::toPercentEncoding(user))
           + QStringLiteral("&password=") + QString::fromLatin1(QUrl::toPercentEncoding(password))
           + QStringLiteral("&type=m3u_plus&output=ts");
}
