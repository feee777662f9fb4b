#pragma once

#include "records/catalogue_lists.h"
#include "storage/personal_lists.h"

#include <QByteArrayView>
#include <QUrl>

// Splits an M3U playlist (UTF-8 bytes) into the six catalogue lists in one pass.
//
// An entry is its "#EXTINF:" line and its address, both read without the blanks around
// them. Its title is its tvg-name, else the text after its group-title, else the text
// after the line's first comma outside quotes. An address without a scheme resolves
// against `address`, the playlist's own (a file's is a file URL); without one such entries
// are skipped. An address's "|Name=value&..." part and the entry's "#EXTVLCOPT:http-*"
// lines and agent attributes become its request headers (M3uStreamHeaders).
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
    static CatalogueLists parse(QByteArrayView playlist, const CatalogueMarks &marks = {}, const QUrl &address = {});
};
