#pragma once

#include "catalogue.h"
#include "http_request.h"
#include "http_response.h"
#include "media_recipe.h"
#include "wall_clock.h"
#include "xtream_answers.h"

#include <QElapsedTimer>

#include <functional>

class MediaCache;

// Live, movie, episode and catch-up streams:
//   /live/U/P/ID.ts             endless MPEG-TS at its playing rate
//   /live/U/P/ID.m3u8           the same as HLS: a live playlist of the last few segments
//   /live/U/P/ID/N.ts           segment N, the loop's N-th pass (N counts from the server's start)
//   /movie/U/P/ID.EXT           a file, with Range support for seeking
//   /series/U/P/ID.EXT          an episode file, likewise
//   /streaming/timeshift.php?username=&password=&stream=&start=yyyy-MM-dd:HH-mm&duration=MINUTES
//   /timeshift/U/P/MINUTES/yyyy-MM-dd:HH-mm/ID.ts   the same, in path form
// A catch-up start must be an archived programme's start on the panel's clock and the
// duration its length in whole minutes: 404 for a start that is none, 400 for a length.
class StreamEndpoint {
public:
    using Respond = std::function<void(HttpResponse)>;

    StreamEndpoint(const Catalogue &catalogue, MediaCache &media, const WallClock &clock, PanelAccount account);

    // segments: the path split at "/", without empty pieces.
    void stream(const QStringList &segments, Respond respond);
    void catchUpQuery(const HttpRequest &request, Respond respond);
    // /live/U/P/ID.ts?utc=START&lutc=NOW: the recording of the archived programme that
    // starts at START (epoch seconds), as the playlist's catchup="shift" entries ask.
    void liveArchive(const HttpRequest &request, const QStringList &segments, Respond respond);

private:
    void catchUp(const QString &user, const QString &password, const QString &streamText, const QString &startText,
                 const QString &durationText, Respond respond);
    HttpResponse livePlaylist(qint64 id) const;
    void liveSegment(const QString &idText, const QString &segmentName, Respond respond);
    bool authorised(const QString &user, const QString &password) const;
    void serveFile(const MediaRecipe &recipe, Respond respond);
    // A programme's recording, MINUTES long, cut from the channel's archive loop.
    void serveRecording(const LiveChannel &channel, int minutes, Respond respond);

    const Catalogue &m_catalogue;
    MediaCache &m_media;
    const WallClock &m_clock;
    PanelAccount m_account;
    QElapsedTimer m_started;
    // Segments a live playlist lists.
    static constexpr qint64 kLiveWindow = 3;
};
