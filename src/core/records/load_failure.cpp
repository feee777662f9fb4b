#include "records/load_failure.h"

#include <QNetworkReply>
#include <QStringList>
#include <QUrl>

namespace {

// The path form of a playlist URL with credentials: server/playlist/USER/PASSWORD/...
const QLatin1String kPlaylistPath("/playlist/");

bool isCredential(const QString &queryItem)
{
    const QString name = QUrl::fromPercentEncoding(queryItem.section(QLatin1Char('='), 0, 0).toUtf8()).toLower();
    return name == u"username" || name == u"password";
}

} // namespace

LoadFailure::LoadFailure(Kind failureKind, const QString &url, int status)
    : kind(failureKind), address(withoutCredentials(url)), httpStatus(status)
{
}

std::optional<LoadFailure> LoadFailure::ofReply(const QNetworkReply &reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString url = reply.request().url().toString();
    if (status != 0 && (status < 200 || status > 299))
        return LoadFailure(status == 404 || status == 410 ? Kind::NotFound : Kind::ServerError, url, status);
    switch (reply.error()) {
    case QNetworkReply::NoError:
        // Without a status the answer came by no HTTP at all.
        return status == 0 ? std::optional(LoadFailure(Kind::Unreachable, url)) : std::nullopt;
    case QNetworkReply::ConnectionRefusedError:
        return LoadFailure(Kind::Refused, url);
    // The client's transfer time-out aborts the reply; nothing else here cancels one.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return LoadFailure(Kind::TimedOut, url);
    case QNetworkReply::ContentNotFoundError:
        return LoadFailure(Kind::NotFound, url);
    default:
        return LoadFailure(Kind::Unreachable, url);
    }
}

QString LoadFailure::withoutCredentials(const QString &text)
{
    QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return QString();
    url.setUserInfo(QString());
    const QString path = url.path(QUrl::FullyEncoded);
    const qsizetype playlist = path.indexOf(kPlaylistPath);
    if (playlist >= 0)
        url.setPath(path.left(playlist + kPlaylistPath.size()), QUrl::TolerantMode);
    if (url.hasQuery()) {
        // On the encoded text, so that what stays is written as it was.
        QStringList kept = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
        kept.removeIf(isCredential);
        url.setQuery(kept.isEmpty() ? QString() : kept.join(QLatin1Char('&')), QUrl::TolerantMode);
    }
    return url.toString();
}
