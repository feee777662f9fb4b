/*
 * Checks the account, finds the channel, movie or episode in the catalogue, has the media cache
 * provide its file, and answers from the cache's callback. Live streams and recordings repeat one
 * short transport stream loop, while movies and episodes are sent as files. stream() sorts path
 * requests by their first segment and segment count. Both timeshift forms meet in catchUp(), which
 * like liveArchive() matches the start against the guide and ends in serveRecording().
 */
#include "stream_endpoint.h"

#include "catalogue_media.h"
#include "media_cache.h"
#include "programme_guide.h"
#include "ts_segment.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Takes the text before the first dot: "42.ts" gives 42, "abc.ts" gives nullopt.
std::optional<qint64> idOfFileName(const QString &name)
{
    bool ok = false;
    const qint64 id = name.section(QLatin1Char('.'), 0, 0).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

HttpResponse notFound()
{
    return HttpResponse::text(404, "not found\n");
}

// 503 and not 404, because the item exists and only its media could not be had.
HttpResponse mediaFailure(const QString &error)
{
    return HttpResponse::text(503, error.toUtf8() + "\n");
}

} // namespace

StreamEndpoint::StreamEndpoint(const Catalogue &catalogue, MediaCache &media, const WallClock &clock,
                               PanelAccount account)
    : m_catalogue(catalogue), m_media(media), m_clock(clock), m_account(std::move(account))
{
    // Live playlists count their segments from this moment.
    m_started.start();
}

bool StreamEndpoint::authorised(const QString &user, const QString &password) const
{
    return user.toStdString() == m_account.user && password.toStdString() == m_account.password;
}

// The segment count tells the forms apart: 6 for timeshift, 5 for a live segment, 4 for the rest.
// The account is checked before the ID is looked up, so a wrong password gives 403 even for an
// unknown ID.
void StreamEndpoint::stream(const QStringList &segments, Respond respond)
{
    const QString kind = segments.value(0);
    if (kind == QLatin1String("timeshift") && segments.size() == 6) {
        // The path has minutes, start and ID at 3, 4 and 5, while catchUp() takes ID, start and
        // minutes, hence the falling indexes. It checks the account itself.
        catchUp(segments[1], segments[2], segments[5].section(QLatin1Char('.'), 0, 0), segments[4], segments[3],
                std::move(respond));
        return;
    }
    if (kind == QLatin1String("live") && segments.size() == 5) {
        if (!authorised(segments[1], segments[2])) {
            respond(HttpResponse::text(403, "forbidden\n"));
            return;
        }
        liveSegment(segments[3], segments[4], std::move(respond));
        return;
    }
    if (segments.size() != 4) {
        respond(notFound());
        return;
    }
    if (!authorised(segments[1], segments[2])) {
        respond(HttpResponse::text(403, "forbidden\n"));
        return;
    }
    const auto id = idOfFileName(segments[3]);
    if (!id) {
        respond(notFound());
        return;
    }
    if (kind == QLatin1String("live")) {
        const auto index = m_catalogue.channelIndex(*id);
        if (!index) {
            respond(notFound());
            return;
        }
        // The playlist is worked out from the elapsed time alone, so it is answered without
        // waiting for media.
        if (segments[3].endsWith(QLatin1String(".m3u8"))) {
            respond(livePlaylist(*id));
            return;
        }
        // The callback may run later and reaches the cache through this, so the endpoint must
        // outlive pending requests.
        m_media.obtain(CatalogueMedia::live(m_catalogue.channel(*index)), [this, respond](const QString &path,
                                                                                          const QString &error) {
            // Holds the cache's own error if there is no path, or else the one segment() reports,
            // so one answer covers both failures.
            QString loadError = error;
            auto segment = path.isEmpty() ? nullptr : m_media.segment(path, MediaLength::kLiveLoopSeconds, &loadError);
            if (!segment) {
                respond(mediaFailure(loadError));
                return;
            }
            HttpResponse response;
            response.setHeader("Content-Type", "video/mp2t");
            // A length of -1 makes the body endless.
            response.body = std::make_unique<TsLoopBody>(segment, -1);
            respond(std::move(response));
        });
        return;
    }
    if (kind == QLatin1String("movie")) {
        const auto index = m_catalogue.movieIndex(*id);
        if (!index) {
            respond(notFound());
            return;
        }
        serveFile(CatalogueMedia::movie(m_catalogue.movie(*index)), std::move(respond));
        return;
    }
    if (kind == QLatin1String("series")) {
        const auto episode = m_catalogue.episodeById(*id);
        if (!episode) {
            respond(notFound());
            return;
        }
        serveFile(CatalogueMedia::episode(m_catalogue.series(episode->seriesIndex), *episode), std::move(respond));
        return;
    }
    respond(notFound());
}

HttpResponse StreamEndpoint::livePlaylist(qint64 id) const
{
    // A sliding window over the endless loop: the segment playing now and the two before.
    const double seconds = MediaLength::kLiveLoopSeconds;
    // The number of whole loop passes since the start. With a 10 second loop, 47 seconds give now
    // = 4 and first = 4 - 3 + 1 = 2, so segments 2, 3 and 4 are listed.
    const qint64 now = qint64(double(m_started.elapsed()) / 1000.0 / seconds);
    // The lower bound of 0 matters during the first two passes: at now = 1 the list holds just 0
    // and 1.
    const qint64 first = std::max<qint64>(0, now - kLiveWindow + 1);
    // The target duration must be a whole number no smaller than a segment's length, so it is
    // rounded up. The media sequence is the first listed number, by which a player matches
    // segments between reloads.
    QByteArray text =
        "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + QByteArray::number(qint64(std::ceil(seconds)))
        + "\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first) + "\n";
    for (qint64 n = first; n <= now; ++n)
        text += "#EXTINF:" + QByteArray::number(seconds, 'f', 3) + ",\n" + QByteArray::number(id) + "/"
                + QByteArray::number(n) + ".ts\n";
    // There is no end tag, so players keep reloading. The entries are relative: "7/4.ts" in
    // /live/U/P/7.m3u8 leads to /live/U/P/7/4.ts, the five-segment form in stream().
    return HttpResponse::bytes(200, "application/vnd.apple.mpegurl", text);
}

// N is not compared with the playlist's window: any number from 0 up is served from the same loop.
void StreamEndpoint::liveSegment(const QString &idText, const QString &segmentName, Respond respond)
{
    bool idOk = false;
    bool numberOk = false;
    // Text that is no number converts to 0, so index only counts together with idOk.
    const auto index = m_catalogue.channelIndex(idText.toLongLong(&idOk));
    const qint64 number = segmentName.section(QLatin1Char('.'), 0, 0).toLongLong(&numberOk);
    if (!idOk || !numberOk || number < 0 || !index || !segmentName.endsWith(QLatin1String(".ts"))) {
        respond(notFound());
        return;
    }
    m_media.obtain(CatalogueMedia::live(m_catalogue.channel(*index)), [this, respond, number](const QString &path,
                                                                                              const QString &error) {
        QString loadError = error;
        auto segment = path.isEmpty() ? nullptr : m_media.segment(path, MediaLength::kLiveLoopSeconds, &loadError);
        if (!segment) {
            respond(mediaFailure(loadError));
            return;
        }
        // Segment N is the loop's N-th pass, so its timestamps follow the one before.
        HttpResponse response;
        response.setHeader("Content-Type", "video/mp2t");
        // One pass long, beginning N passes in: for a loop of 1880 bytes, segment 3 has length
        // 1880 and offset 5640.
        response.body = std::make_unique<TsLoopBody>(segment, segment->size(), number * segment->size());
        respond(std::move(response));
    });
}

void StreamEndpoint::serveFile(const MediaRecipe &recipe, Respond respond)
{
    // Copied out because recipe may be a temporary of the caller, gone when the callback runs.
    const double seconds = recipe.seconds;
    const QByteArray contentType = recipe.contentType().toLatin1();
    m_media.obtain(recipe, [respond, seconds, contentType](const QString &path, const QString &error) {
        if (path.isEmpty()) {
            respond(mediaFailure(error));
            return;
        }
        const qint64 size = QFileInfo(path).size();
        HttpResponse response;
        response.setHeader("Content-Type", contentType);
        // The last argument is the file's average bytes per second: 6,000,000 bytes over 60
        // seconds give 100,000. It needs a recipe length above zero.
        response.body = std::make_unique<FileBody>(path, size, double(size) / seconds);
        respond(std::move(response));
    });
}

void StreamEndpoint::catchUpQuery(const HttpRequest &request, Respond respond)
{
    catchUp(request.queryValue(QStringLiteral("username")), request.queryValue(QStringLiteral("password")),
            request.queryValue(QStringLiteral("stream")), request.queryValue(QStringLiteral("start")),
            request.queryValue(QStringLiteral("duration")), std::move(respond));
}

// The checks run from account to channel, then the form of start and duration, then the guide, so
// the first one that fails decides the status.
void StreamEndpoint::catchUp(const QString &user, const QString &password, const QString &streamText,
                             const QString &startText, const QString &durationText, Respond respond)
{
    if (!authorised(user, password)) {
        respond(HttpResponse::text(403, "forbidden\n"));
        return;
    }
    bool ok = false;
    const auto index = m_catalogue.channelIndex(streamText.toLongLong(&ok));
    if (!ok || !index) {
        respond(notFound());
        return;
    }
    const LiveChannel channel = m_catalogue.channel(*index);
    const auto start = m_clock.parseCatchUpStart(startText);
    const int minutes = durationText.toInt(&ok);
    // Accepts 1 to 1440 minutes.
    if (!start || !ok || minutes <= 0 || minutes > 24 * 60) {
        respond(HttpResponse::text(400, "start must be yyyy-MM-dd:HH-mm and duration whole minutes\n"));
        return;
    }
    // A real panel cuts the recording from the start and length it is given; a client
    // that shifts either by the time zone or rounds the length plays the wrong part.
    // Ours answers that with an error, so the client's arithmetic can be checked.
    const qint64 now = WallClock::now();
    if (!channel.archive) {
        respond(HttpResponse::text(404, "no archive for that time\n"));
        return;
    }
    // The guide is built around now, so a start outside the span it covers finds no programme and
    // gets 404.
    const std::vector<Programme> guide = programmesAround(m_catalogue, channel, now);
    // The match is exact to the second: a start one minute off is no match.
    const auto programme =
        std::find_if(guide.begin(), guide.end(), [&](const Programme &p) { return p.start == *start; });
    if (programme == guide.end() || !programme->hasArchive) {
        respond(HttpResponse::text(404, "no archived programme starts at that time\n"));
        return;
    }
    // Whole-number division drops spare seconds, so programmes of 5400 and 5430 seconds both need
    // a duration of 90.
    if ((programme->stop - programme->start) / 60 != minutes) {
        respond(HttpResponse::text(400, "duration is not the programme's length in minutes\n"));
        return;
    }
    serveRecording(channel, minutes, std::move(respond));
}

void StreamEndpoint::liveArchive(const HttpRequest &request, const QStringList &segments, Respond respond)
{
    // A wrong number of segments is answered with 403 here as well.
    if (segments.size() != 4 || !authorised(segments[1], segments[2])) {
        respond(HttpResponse::text(403, "forbidden\n"));
        return;
    }
    const auto id = idOfFileName(segments[3]);
    const auto index = id ? m_catalogue.channelIndex(*id) : std::nullopt;
    bool ok = false;
    // Already epoch seconds, so it is compared with the guide directly, without the clock
    // conversion catchUp() needs.
    const qint64 start = request.queryValue(QStringLiteral("utc")).toLongLong(&ok);
    if (!index || !ok) {
        respond(notFound());
        return;
    }
    const LiveChannel channel = m_catalogue.channel(*index);
    const std::vector<Programme> guide = programmesAround(m_catalogue, channel, WallClock::now());
    const auto programme =
        std::find_if(guide.begin(), guide.end(), [&](const Programme &p) { return p.start == start; });
    if (!channel.archive || programme == guide.end() || !programme->hasArchive) {
        respond(HttpResponse::text(404, "no archived programme starts at that time\n"));
        return;
    }
    // The length comes from the guide, as this form carries no duration to check.
    serveRecording(channel, int((programme->stop - programme->start) / 60), std::move(respond));
}

// The length is rounded to whole passes of the loop: 1 minute of a 7 second loop is 8.57 passes,
// so 9 are sent. At least one pass is sent, even for a programme under a minute, where
// liveArchive() passes 0.
void StreamEndpoint::serveRecording(const LiveChannel &channel, int minutes, Respond respond)
{
    m_media.obtain(
        CatalogueMedia::catchUp(channel), [this, respond, minutes](const QString &path, const QString &error) {
            QString loadError = error;
            auto segment = path.isEmpty() ? nullptr : m_media.segment(path, MediaLength::kLiveLoopSeconds, &loadError);
            if (!segment) {
                respond(mediaFailure(loadError));
                return;
            }
            // A recording of the asked length, built from the loop; seekable like a file.
            const qint64 loops = std::max<qint64>(1, std::llround(minutes * 60 / segment->loopSeconds()));
            HttpResponse response;
            response.setHeader("Content-Type", "video/mp2t");
            response.body = std::make_unique<TsLoopBody>(segment, loops * segment->size());
            respond(std::move(response));
        });
}
