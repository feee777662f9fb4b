#include "playback/stream_media.h"

MediaItem StreamMedia::of(const QString &url, const StreamHeadersPtr &entryHeaders, const QString &playlistAgent)
{
    if (!entryHeaders)
        return MediaItem::stream(url, playlistAgent);
    const QString &agent = entryHeaders->userAgent.isEmpty() ? playlistAgent : entryHeaders->userAgent;
    MediaItem item = MediaItem::stream(url, agent, entryHeaders->referrer);
    // The agent and referrer above are the entry's word on those two.
    for (const auto &[name, value] : entryHeaders->others) {
        if (!item.httpHeaders.contains(name))
            item.httpHeaders.insert(name, value);
    }
    return item;
}
