#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <utility>

// The request headers a playlist entry asks for its own stream (M3U "#EXTVLCOPT:http-*" lines, the
// agent and referrer attributes of "#EXTINF", and the "|Name=value&..." part of the address). Most
// entries set none, so records hold a pointer, null then, and entries with the same values share one.
// Every name and value here is fit for a request line: no control character, names are HTTP tokens.
struct StreamHeaders {
    QString userAgent;                         // empty: the playlist's agent
    QString referrer;                          // empty: none sent
    QList<std::pair<QString, QString>> others; // name and value, in the playlist's order ("Origin", "Cookie")

    bool operator==(const StreamHeaders &) const = default;
};

using StreamHeadersPtr = std::shared_ptr<const StreamHeaders>;
