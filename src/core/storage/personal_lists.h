#pragma once

#include "records/contents_type.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

class StorageRepository;

// The entry forms of the personal lists (comma-joined texts in the selected playlist's box).
// Stored boxes rely on them byte for byte:
//
//   favourites, history of movies, series, channels   id                           "12"
//   favourites, history of episodes                   seriesId-episodeId           "7-301"
//   continue watching of movies                       id-progress                  "12-0.370000"
//   continue watching of episodes                     seriesId:episodeId-progress  "7:301-0.370000"
//
// Progress had two decimals in earlier versions ("12-0.37"); both forms read alike.
// Entries are matched by splitting at "," "-" and ":", so ids hold none of them (Xtream ids
// are numbers, M3U ids digests, M3U series ids escaped titles). Inline: the playlist parser
// builds an episode key per entry.
namespace PersonalLists {

// The id an entry belongs to: its part before the first "-" (the whole entry without
// one). The item of a continue-watching entry, the series of an episode key.
inline QString idOf(const QString &entry)
{
    const qsizetype dash = entry.indexOf(u'-');
    return dash < 0 ? entry : entry.left(dash);
}

// The watched fraction of a continue-watching entry: the number after its last "-".
// A damaged entry counts as not started.
inline double progressOf(const QString &entry)
{
    return entry.mid(entry.lastIndexOf(u'-') + 1).toDouble();
}

// A progress as stored: six decimals, so a resume lands within a tenth of a second even
// on a day-long stream (two decimals, as earlier versions wrote and progressOf still
// reads, were off by up to 36 s on a two-hour film). Fixed notation within 0..1: an
// exponent or a sign would put a "-" into the entry.
inline QString progressText(double progress)
{
    const double fraction = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    return QString::number(fraction, 'f', 6);
}

// A continue-watching list keeps this many entries, the newest; older ones fall off the
// end, with them the entries of items the provider no longer lists.
inline constexpr qsizetype kContinueWatchingLimit = 500;

// id is a movie id, or an episode's continue id (episodeContinueId).
inline QString continueEntry(const QString &id, double progress)
{
    return id + u'-' + progressText(progress);
}

// The key of an episode in the episode favourites and history.
inline QString episodeKey(const QString &seriesId, const QString &episodeId)
{
    return seriesId + u'-' + episodeId;
}

struct EpisodeKey {
    QString seriesId;
    QString episodeId;
};

// The series is the part before the first "-", the episode the part after the last.
inline EpisodeKey splitEpisodeKey(const QString &key)
{
    return {idOf(key), key.mid(key.lastIndexOf(u'-') + 1)};
}

// The id an episode's continue-watching entry is kept under.
inline QString episodeContinueId(const QString &seriesId, const QString &episodeId)
{
    return seriesId + u':' + episodeId;
}

inline QString episodeIdOfContinueId(const QString &continueId)
{
    return continueId.mid(continueId.lastIndexOf(u':') + 1);
}

} // namespace PersonalLists

// The user's marks on one kind, read from the stored lists once per load.
struct PersonalMarks {
    QSet<QString> favorites;
    QSet<QString> watched;
    // Watched fraction by continue id (a movie id, or "seriesId:episodeId"); the first
    // entry of an id counts. Only movies and episodes have a continue-watching list.
    QHash<QString, double> progress;

    // Throws std::logic_error when no playlist box is open.
    static PersonalMarks read(const StorageRepository &storage, ContentsType kind);
    static QHash<QString, double> progressById(const QStringList &continueWatching);
};

// The marks of the four kinds, for a load that builds them all at once (an M3U playlist).
struct CatalogueMarks {
    PersonalMarks movies;
    PersonalMarks series;
    PersonalMarks episods;
    PersonalMarks channels;

    static CatalogueMarks read(const StorageRepository &storage);
};
