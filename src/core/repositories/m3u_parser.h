#pragma once

#include "repositories/content_repository.h"

#include <QByteArrayView>
#include <QSet>
#include <QString>

// The user's marks that a playlist load copies into the records' `liked` and
// `watched` flags. Filled once by the caller before parsing; episode keys are
// series id, "-", episode id.
struct M3uPersonalLists {
    QSet<QString> favoriteMovies;
    QSet<QString> watchedMovies;
    QSet<QString> favoriteSeries;
    QSet<QString> watchedSeries;
    QSet<QString> favoriteEpisods;
    QSet<QString> watchedEpisods;
    QSet<QString> favoriteChannels;
    QSet<QString> watchedChannels;
};

// Splits an M3U playlist (UTF-8 bytes) into the six catalogue lists in one pass.
//
// Entries are classified by markers in their stream URL; episodes are grouped into
// series by adjacency and into seasons by the "S" + two digits marker in the name.
// Channels, movies and episodes get an id that stays with the entry when the
// provider reorders the playlist: a digest of stream URL and name (M3uEntryIds).
//
// Pure: no I/O and no shared state, safe on any thread. The records returned are
// new and not shared with anyone yet.
class M3uParser {
public:
    static M3uCatalogue parse(QByteArrayView playlist, const M3uPersonalLists &lists = {});
};
