#pragma once

#include <QString>
#include <QtGlobal>
#include <string_view>
#include <vector>

// The ids of the channels, movies and episodes of one playlist. An id is a 64-bit
// digest of the entry's stream URL and name as 16 lower-case hex digits, so it
// stays with the entry when the provider inserts or reorders lines, and holds no
// "," "-" or ":" that the personal lists split at.
//
// Real playlists repeat entries (same URL, same name). The first keeps the plain
// digest; the n-th repeat gets a digest of that one and n, so every id of the
// playlist is unique and a repeat keeps its id while the repeats keep their order.
// The same rule settles a true digest collision of two different entries.
//
// One instance per parse; not thread-safe.
class M3uEntryIds {
public:
    QString next(std::string_view url, std::string_view name);

private:
    // Open addressing in one flat array: one cache miss per entry.
    bool insert(quint64 digest);
    static bool place(std::vector<quint64> &table, quint64 digest);
    void grow();

    std::vector<quint64> m_table; // 0 marks a free slot
    size_t m_count = 0;
    bool m_hasZero = false;
};
