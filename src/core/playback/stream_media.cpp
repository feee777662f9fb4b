#include "playback/stream_media.h"

MediaItem StreamMedia::of(const QString &url, const StreamHeadersPtr &entryHeaders, const QString &playlistAgent)
{
    if (!entryHeaders)
        return MediaItem::stream(url, playlistAgent);
    const QString &agent = entryHeaders->userAgent.isEmpty() ? playlistAgent : entryHeaders->userAgent;
    return MediaItem::stream(url, agent, entryHeaders->referrer);
}
