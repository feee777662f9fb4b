/*
 * Builds the metadata map for the item in the overlay. The content's type picks both the form of
 * the track id and the source of title, artist, album and picture; series and past programmes are
 * looked up in the catalogue's state. Texts that are empty are left out of the map, so a client
 * sees a missing key and not a blank value.
 */
#include "ui/desktop/now_playing.h"

#include "blocs/content_bloc.h"
#include "ui/player/player_overlay.h"
#include "ui/screens/record_lookup.h"

#include <QDBusObjectPath>

#include <chrono>

namespace {

// Each kind of item adds its own segment to this root, so a movie and a channel with the same id
// still get different paths.
const QString kTrackRoot = QStringLiteral("/org/norvel/iptv/track/");

// An id as one element of an object path, which allows only [A-Za-z0-9_]: other
// bytes of its UTF-8 become _XX, so that distinct ids stay distinct.
QString pathElement(const QString &id)
{
    // An object path may not have an empty element. "_" alone cannot clash with a real id, whose
    // own underscore becomes "_5f".
    if (id.isEmpty())
        return QStringLiteral("_");
    QString element;
    for (const char byte : id.toUtf8()) {
        // Plain char may be signed, and a byte above 0x7f would then be negative. As unsigned, "é"
        // (bytes c3 a9) gives "_c3_a9", and "a-1" gives "a_2d1".
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            element += QLatin1Char(char(c));
        else
            element += QStringLiteral("_%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    return element;
}

void insertText(QVariantMap &map, const QString &key, const QString &text)
{
    if (!text.isEmpty())
        map.insert(key, text);
}

// The metadata rules make xesam:artist a list of strings, so one name goes in as a list of one.
void insertNames(QVariantMap &map, const QString &key, const QString &name)
{
    if (!name.isEmpty())
        map.insert(key, QStringList{name});
}

// The object path of the item the overlay plays.
QString trackId(const PlayerOverlay &overlay, const ContentBloc &catalogue)
{
    const PlayerOverlayContent &content = overlay.content();
    const QString channel = content.channel ? content.channel->id : QString();
    switch (content.type) {
    case ContentsType::episod:
        // The slash is escaped too, which keeps the pair in a single element: series 12, episode 3
        // ends in "episode/12_2f3".
        return kTrackRoot + QStringLiteral("episode/")
               + pathElement(content.episode ? content.episode->seriesId + u'/' + content.episode->id : QString());
    case ContentsType::channel:
        return kTrackRoot + QStringLiteral("channel/") + pathElement(channel);
    case ContentsType::program: {
        // A past programme: its channel and its start.
        const auto &state = catalogue.state();
        const int index = state.selectedProgramIndex;
        // The selection may point at nothing: no list, a negative index or one past the end. The
        // start is then left empty and the path holds the channel only, "7_2f" for channel 7.
        const bool known = state.programs && index >= 0 && index < state.programs->size();
        return kTrackRoot + QStringLiteral("programme/")
               + pathElement(channel + u'/' + (known ? (*state.programs)[index]->startTimestamp : QString()));
    }
    default:
        return kTrackRoot + QStringLiteral("movie/") + pathElement(content.movie ? content.movie->id : QString());
    }
}

} // namespace

QVariantMap NowPlaying::metadata(const PlayerOverlay &overlay, const ContentBloc &catalogue)
{
    const PlayerOverlayContent &content = overlay.content();
    QVariantMap map;
    // Wrapped as an object path so that it goes over the bus with that type and not as a string.
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId(overlay, catalogue))));
    const QString channel = content.channel ? content.channel->title : QString();
    const QString programme = overlay.programme()->currentTitle();
    QString art;
    switch (content.type) {
    case ContentsType::channel:
        insertText(map, QStringLiteral("xesam:title"), channel);
        insertNames(map, QStringLiteral("xesam:artist"), programme);
        art = content.channel ? content.channel->icon.toString() : QString();
        break;
    case ContentsType::program:
        // Without a programme title the channel's stands in, so the entry still has a title when
        // the channel has one.
        insertText(map, QStringLiteral("xesam:title"), programme.isEmpty() ? channel : programme);
        insertText(map, QStringLiteral("xesam:album"), channel);
        insertNames(map, QStringLiteral("xesam:artist"), channel);
        art = content.channel ? content.channel->icon.toString() : QString();
        break;
    case ContentsType::episod: {
        const EpisodModelPtr &episode = content.episode;
        // Null when there is no episode or the catalogue does not hold its series; album and
        // artist are then left out, and the episode's own title stays.
        const ContentModelPtr series = episode ? findById(catalogue.state().series, episode->seriesId) : nullptr;
        const QString seriesTitle = series ? series->title : QString();
        insertText(map, QStringLiteral("xesam:title"), episode ? episode->title : QString());
        insertText(map, QStringLiteral("xesam:album"), seriesTitle);
        insertNames(map, QStringLiteral("xesam:artist"), seriesTitle);
        art = episode ? episode->icon.toString() : QString();
        if (art.isEmpty() && series)
            art = series->icon.toString();
        break;
    }
    default:
        insertText(map, QStringLiteral("xesam:title"), content.movie ? content.movie->title : QString());
        art = content.movie ? content.movie->icon.toString() : QString();
        break;
    }
    insertText(map, QStringLiteral("mpris:artUrl"), art);
    // A live stream has no length; the others once the stream says.
    const auto length =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(overlay.duration()));
    // The duration is in seconds and the map wants whole microseconds as a 64-bit number: 90.5
    // becomes 90500000. A length of zero is left out.
    if (!overlay.isLive() && length.count() > 0)
        map.insert(QStringLiteral("mpris:length"), qlonglong(length.count()));
    return map;
}
