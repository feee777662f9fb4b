/*
 * Builds responses in memory and narrows them to a byte range on request. The json and text
 * builders go through bytes, which wraps the payload in a BytesBody and sets its Content-Type.
 * applyRange works afterwards on a finished response: it reads the body's size, then swaps status,
 * body and Content-Range together, so the three stay consistent.
 */
#include "http_response.h"

HttpResponse HttpResponse::bytes(int status, const QByteArray &contentType, QByteArray body)
{
    HttpResponse response;
    response.status = status;
    response.setHeader("Content-Type", contentType);
    response.body = std::make_unique<BytesBody>(std::move(body));
    return response;
}

HttpResponse HttpResponse::json(QByteArray body)
{
    return bytes(200, "application/json", std::move(body));
}

HttpResponse HttpResponse::text(int status, QByteArray text)
{
    return bytes(status, "text/plain; charset=UTF-8", std::move(text));
}

void HttpResponse::setHeader(const QByteArray &name, const QByteArray &value)
{
    // Replacing in place keeps one entry per name, along with the position and spelling of the
    // first one set.
    for (auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    }
    headers.append({name, value});
}

QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        // Unlisted codes still get a phrase: 599 gives "Server Error", 302 gives "Unknown".
        return status >= 500 ? "Server Error" : "Unknown";
    }
}

void applyRange(const QByteArray &rangeHeader, HttpResponse &response)
{
    if (!response.body || response.status != 200)
        return;
    // A negative size means the length is unknown, so no range can be worked out.
    const qint64 size = response.body->size();
    if (size < 0)
        return;
    // Set before the header is examined, so a plain 200 also tells the client that ranges work.
    response.setHeader("Accept-Ranges", "bytes");
    const QByteArray value = rangeHeader.trimmed();
    if (!value.startsWith("bytes="))
        return;
    const QByteArray first = value.mid(6).split(',').first().trimmed();
    const qsizetype dash = first.indexOf('-');
    if (dash < 0)
        return;
    bool okStart = true;
    bool okEnd = true;
    const QByteArray startText = first.left(dash).trimmed();
    const QByteArray endText = first.mid(dash + 1).trimmed();
    qint64 start = 0;
    qint64 end = size - 1;
    // No start means the last N bytes: with size 1000, "-200" gives start 800 and end 999. A
    // suffix longer than the body is clamped to start 0, the whole body.
    if (startText.isEmpty()) {
        const qint64 suffix = endText.toLongLong(&okEnd);
        if (!okEnd || suffix <= 0)
            return;
        start = std::max<qint64>(0, size - suffix);
    } else {
        start = startText.toLongLong(&okStart);
        // An end past the body is cut to the last byte: with size 1000, "900-2000" becomes
        // 900-999, 100 bytes. An empty end keeps size - 1.
        if (!endText.isEmpty())
            end = std::min(end, endText.toLongLong(&okEnd));
        if (!okStart || !okEnd || start < 0)
            return;
    }
    if (start >= size || end < start) {
        response.status = 416;
        response.setHeader("Content-Range", "bytes */" + QByteArray::number(size));
        response.body = std::make_unique<BytesBody>(QByteArray());
        return;
    }
    // Both ends are inclusive, hence the + 1. A body that cannot be sliced returns null here, and
    // the response stays a full 200.
    auto part = response.body->slice(start, end - start + 1);
    if (!part)
        return;
    response.status = 206;
    response.body = std::move(part);
    response.setHeader("Content-Range", "bytes " + QByteArray::number(start) + "-" + QByteArray::number(end) + "/"
                                            + QByteArray::number(size));
}
