#pragma once

#include "records/stream_headers.h"
#include "playback/player_engine.h"

#include <QString>

// The media item for a catalogue record's stream: the entry's own agent, when it asks for one,
// replaces the playlist's (ProviderAccount::userAgent); its referrer and other headers are sent along.
class StreamMedia {
public:
    static MediaItem of(const QString &url, const StreamHeadersPtr &entryHeaders, const QString &playlistAgent);
};
