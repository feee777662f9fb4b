#pragma once

#include "models/catalogue_lists.h"
#include "storage/personal_lists.h"

#include <QByteArrayView>

// Splits an M3U playlist (UTF-8 bytes) into the six catalogue lists in one pass.
//
// Entries are classified by markers in their stream URL (M3uUrlClassifier); episodes
// are grouped into series by adjacency and into seasons by the "S" + two digits marker
// in the name. A series' id comes from its title (M3uSeriesId).
// Channels, movies and episodes get an id that stays with the entry when the
// provider reorders the playlist: a digest of stream URL and name (M3uEntryIds).
//
// The user's marks are copied into the records' `liked` and `watched` flags (movies
// carry no progress here).
//
// Pure: no I/O and no shared state, safe on any thread. The records returned are
// new and not shared with anyone yet.
class M3uParser {
public:
    static CatalogueLists parse(QByteArrayView playlist, const CatalogueMarks &marks = {});
};
