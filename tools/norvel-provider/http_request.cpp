/*
 * Turns a request head into an HttpRequest and answers lookups on it. parse splits the head into
 * request line and headers, derives path and query from the target, and yields nullopt at the
 * first malformed piece. The lookups read only the stored fields, so keepAlive depends on nothing
 * but version and headers.
 */
#include "http_request.h"

#include <QUrl>

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString HttpRequest::queryValue(const QString &name) const
{
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

bool HttpRequest::keepAlive() const
{
    const QByteArray connection = header("Connection").toLower();
    // HTTP/1.1 stays open unless the client says close; other versions close unless it asks for
    // keep-alive. An absent header reads as empty, which leaves that default.
    if (version == "HTTP/1.1")
        return !connection.contains("close");
    return connection.contains("keep-alive");
}

std::optional<HttpRequest> HttpRequest::parse(const QByteArray &head)
{
    HttpRequest request;
    request.head = head;
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty())
        return std::nullopt;
    // A doubled space yields an extra empty part, so such a request line is refused.
    const QList<QByteArray> parts = lines.first().trimmed().split(' ');
    if (parts.size() != 3 || !parts[2].startsWith("HTTP/1."))
        return std::nullopt;
    request.method = parts[0];
    request.target = parts[1];
    request.version = parts[2];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or with nothing before it, rejects the whole request.
        if (colon <= 0)
            return std::nullopt;
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    const QUrl url = QUrl::fromEncoded(request.target, QUrl::TolerantMode);
    if (!url.isValid() || !request.target.startsWith('/'))
        return std::nullopt;
    request.path = url.path(QUrl::FullyDecoded);
    request.query = QUrlQuery(url);
    return request;
}
