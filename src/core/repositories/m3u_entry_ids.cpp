/*
 * Turns an entry's address and name into an id not yet given out by the same object. next() hashes
 * both texts, offers the digest to a set of those already used and, while it is taken, derives
 * another. The set persists between calls, so call order decides which of several equal entries
 * gets the plain digest.
 */
#include "repositories/m3u_entry_ids.h"

#include <QtEndian>

#include <algorithm>

namespace {

// A 64-bit digest in the manner of MurmurHash3's 64-bit lane: fast on short texts
// and the same on every platform (words are read little-endian), so an id stays
// what it was in the personal lists of earlier runs.
class EntryDigest {
public:
    static quint64 of(std::string_view url, std::string_view name)
    {
        quint64 h = kSeed;
        h = absorb(h, url);
        h = absorb(h, name);
        return finish(h ^ (quint64(url.size()) << 32) ^ quint64(name.size()));
    }

    // Both mixing steps are one-to-one, so different occurrence numbers never give the same digest
    // for one first.
    static quint64 repeat(quint64 first, quint64 occurrence) { return finish(first ^ mixWord(occurrence)); }

private:
    static constexpr quint64 kSeed = 0x6e6f7276656c6d33ull;
    static constexpr quint64 kC1 = 0x87c37b91114253d5ull;
    static constexpr quint64 kC2 = 0x4cf5ad432745937full;

    static quint64 rotl(quint64 x, int r) { return (x << r) | (x >> (64 - r)); }
    static quint64 mixWord(quint64 w) { return rotl(w * kC1, 31) * kC2; }

    static quint64 absorb(quint64 h, std::string_view bytes)
    {
        const char *p = bytes.data();
        size_t n = bytes.size();
        for (; n >= 8; p += 8, n -= 8) {
            h ^= mixWord(qFromLittleEndian<quint64>(p));
            h = rotl(h, 27) * 5 + 0x52dce729;
        }
        quint64 tail = 0;
        for (size_t i = 0; i < n; ++i)
            tail |= quint64(quint8(p[i])) << (8 * i);
        // The tail fills at most seven bytes, leaving the top one for its length: "a" and "a" plus
        // a zero byte differ.
        h ^= mixWord(tail ^ (quint64(n) << 56));
        return rotl(h, 27) * 5 + 0x52dce729;
    }

    static quint64 finish(quint64 h)
    {
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        return h;
    }
};

QString hexText(quint64 value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    QString out(16, Qt::Uninitialized);
    QChar *d = out.data();
    for (int i = 15; i >= 0; --i, value >>= 4)
        d[i] = QLatin1Char(kDigits[value & 15]);
    return out;
}

} // namespace

QString M3uEntryIds::next(std::string_view url, std::string_view name)
{
    const quint64 first = EntryDigest::of(url, name);
    quint64 digest = first;
    // Restarts from first on each call: a third copy finds first and repeat 2 taken, then gets
    // repeat 3.
    for (quint64 occurrence = 2; !insert(digest); ++occurrence)
        digest = EntryDigest::repeat(first, occurrence);
    return hexText(digest);
}

bool M3uEntryIds::insert(quint64 digest)
{
    // place() would take a zero digest for a free slot and report a duplicate.
    if (digest == 0) {
        const bool isNew = !m_hasZero;
        m_hasZero = true;
        return isNew;
    }
    // Must precede place(), which needs a non-empty table and a free slot to stop at. With 1024
    // slots, the 513th digest triggers growth.
    if ((m_count + 1) * 2 > m_table.size())
        grow();
    if (!place(m_table, digest))
        return false;
    ++m_count;
    return true;
}

// The digests are well mixed, so their low bits index the table directly.
bool M3uEntryIds::place(std::vector<quint64> &table, quint64 digest)
{
    // Works as a modulus only because sizes are powers of two.
    const size_t mask = table.size() - 1;
    for (size_t i = size_t(digest) & mask;; i = (i + 1) & mask) {
        if (table[i] == digest)
            return false;
        if (table[i] == 0) {
            table[i] = digest;
            return true;
        }
    }
}

void M3uEntryIds::grow()
{
    // Digests are placed anew because the mask changes; m_count stays.
    std::vector<quint64> bigger(std::max<size_t>(1024, m_table.size() * 2), 0);
    for (quint64 digest : m_table) {
        if (digest != 0)
            place(bigger, digest);
    }
    m_table.swap(bigger);
}
