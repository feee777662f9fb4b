#pragma once

#include <QString>
#include <memory>

// The request headers a playlist entry asks for its own stream (M3U "#EXTVLCOPT:http-*" lines and
// the agent and referrer attributes of "#EXTINF"). Most entries set none, so records hold a
// pointer, null then, and entries with the same values share one.
struct StreamHeaders {
    QString userAgent; // empty: the playlist's agent
    QString referrer;  // empty: none sent

    bool operator==(const StreamHeaders &) const = default;
};

using StreamHeadersPtr = std::shared_ptr<const StreamHeaders>;
