#include "repositories/m3u_stream_headers.h"

#include <QByteArray>
#include <QByteArrayView>

namespace {

using Bytes = std::string_view;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Blanks around a value are no part of it; any other control character makes it unfit.
Bytes trimmed(Bytes bytes)
{
    while (!bytes.empty() && isBlank(bytes.front()))
        bytes.remove_prefix(1);
    while (!bytes.empty() && isBlank(bytes.back()))
        bytes.remove_suffix(1);
    return bytes;
}

QByteArrayView view(Bytes bytes)
{
    return {bytes.data(), qsizetype(bytes.size())};
}

// http-user-agent="Dalvik/2.1.0 (Linux)" sends the agent, not its quotes.
Bytes unquoted(Bytes value)
{
    value = trimmed(value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = trimmed(value.substr(1, value.size() - 2));
    return value;
}

// A CR or LF would end the header line and start one of the playlist's choosing.
bool fitsAValue(QByteArrayView value)
{
    for (const char c : value) {
        if (uchar(c) < 0x20 || uchar(c) == 0x7f)
            return false;
    }
    return true;
}

bool isTokenCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || Bytes("!#$%&'*+-.^_`|~").find(c) != Bytes::npos;
}

bool isToken(QByteArrayView name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        if (!isTokenCharacter(c))
            return false;
    }
    return true;
}

bool isNamed(QByteArrayView name, QByteArrayView wanted)
{
    return name.compare(wanted, Qt::CaseInsensitive) == 0;
}

// Headers the engine writes itself: one of the playlist's would point the request elsewhere
// (Host) or break its framing and seeking.
bool isEnginesOwn(QByteArrayView name)
{
    for (const char *own : {"Host", "Range", "Connection", "Content-Length", "Transfer-Encoding"}) {
        if (isNamed(name, own))
            return true;
    }
    return false;
}

// The value when it can go into a request; nothing for an empty or unfit one.
void take(QString &field, QByteArrayView value)
{
    if (!value.isEmpty() && fitsAValue(value))
        field = QString::fromUtf8(value);
}

void putOther(StreamHeaders &headers, QByteArrayView name, QByteArrayView value)
{
    const QString text = QString::fromUtf8(value);
    for (auto &[known, knownValue] : headers.others) {
        if (known.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0) {
            knownValue = text;
            return;
        }
    }
    headers.others.append({QString::fromUtf8(name), text});
}

QByteArray decoded(Bytes encoded)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(QByteArray(encoded.data(), qsizetype(encoded.size())));
    const Bytes text = trimmed(Bytes(bytes.constData(), size_t(bytes.size())));
    return QByteArray(text.data(), qsizetype(text.size()));
}

// "User-Agent=X&Referer=Y&Origin=Z", each name and value percent-encoded.
void readAddressPart(Bytes part, StreamHeaders &headers)
{
    while (!part.empty()) {
        const size_t end = part.find('&');
        const Bytes pair = part.substr(0, end);
        part = end == Bytes::npos ? Bytes{} : part.substr(end + 1);
        const size_t equals = pair.find('=');
        if (equals == Bytes::npos)
            continue;
        const QByteArray name = decoded(pair.substr(0, equals));
        const QByteArray value = decoded(pair.substr(equals + 1));
        if (!isToken(name) || value.isEmpty() || !fitsAValue(value) || isEnginesOwn(name))
            continue;
        // Also under the names of their option lines.
        if (isNamed(name, "User-Agent") || isNamed(name, "http-user-agent"))
            take(headers.userAgent, value);
        else if (isNamed(name, "Referer") || isNamed(name, "Referrer") || isNamed(name, "http-referrer"))
            take(headers.referrer, value);
        else
            putOther(headers, name, value);
    }
}

} // namespace

StreamHeadersPtr M3uStreamHeaders::read(const M3uHeaderSources &sources)
{
    if (sources.empty())
        return nullptr;
    StreamHeaders headers;
    // Weakest first: each later source replaces what it names.
    take(headers.userAgent, view(trimmed(sources.attributeAgent)));
    take(headers.referrer, view(trimmed(sources.attributeReferrer)));
    take(headers.userAgent, view(unquoted(sources.optionAgent)));
    take(headers.referrer, view(unquoted(sources.optionReferrer)));
    readAddressPart(sources.addressPart, headers);
    if (headers.userAgent.isEmpty() && headers.referrer.isEmpty() && headers.others.isEmpty())
        return nullptr;
    return std::make_shared<const StreamHeaders>(std::move(headers));
}
