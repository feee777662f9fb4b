// libFuzzer target: the XMLTV reader over arbitrary bytes, fed whole, a byte at a time and in
// chunks of pseudo-random sizes (empty ones too), as they are and packed with gzip in two
// members, as some servers write them. However the bytes arrive, the reader reads one guide:
// the same channels and programmes, the same end, the same error. Besides crashes, hangs and
// sanitizer reports, a reading that differs is a finding.
#include "guide/xmltv_reader.h"
#include "support/gzip_member.h"
#include "support/xmltv_reading.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

bool sameChannel(const XmltvChannel &a, const XmltvChannel &b)
{
    return a.id == b.id && a.names == b.names;
}

bool sameProgramme(const XmltvProgramme &a, const XmltvProgramme &b)
{
    return a.channel == b.channel && a.start == b.start && a.stop == b.stop && a.title == b.title
           && a.description == b.description;
}

using Read = XmltvRead;
using Chunking = std::function<qsizetype()>;

// Sizes from 0 to 64, the small ones more often, from a generator seeded by the input.
Chunking randomSizes(uint32_t seed)
{
    return [state = seed | 1u]() mutable {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return qsizetype(state % 8 == 0 ? state % 65 : state % 5);
    };
}

// What was read before damaged gzip data may depend on the cuts (a reader drops it with the
// error); the end, and everything read from sound data, may not.
void requireSame(const char *how, const Read &read, const Read &expected, bool mayBeDamagedGzip)
{
    const bool sameEnd = read.complete == expected.complete && read.error.isEmpty() == expected.error.isEmpty();
    const bool same =
        sameEnd
        && ((mayBeDamagedGzip && !expected.error.isEmpty())
            || (read.error == expected.error && std::ranges::equal(read.channels, expected.channels, sameChannel)
                && std::ranges::equal(read.programmes, expected.programmes, sameProgramme)));
    if (same)
        return;
    std::fprintf(stderr,
                 "xmltv: read %s, the guide differs from the one read whole:\n"
                 "  complete %d / %d, channels %lld / %lld, programmes %lld / %lld\n  error \"%s\" / \"%s\"\n",
                 how, read.complete, expected.complete, qlonglong(read.channels.size()),
                 qlonglong(expected.channels.size()), qlonglong(read.programmes.size()),
                 qlonglong(expected.programmes.size()), qPrintable(read.error), qPrintable(expected.error));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const uint32_t seed = uint32_t(qHash(bytes));
    const Chunking whole = [&] { return bytes.size(); };
    const Chunking byByte = [] { return qsizetype(1); };

    const Read expected = readXmltvInChunks(bytes, whole);
    const bool packed = bytes.startsWith("\x1f\x8b");
    requireSame("a byte at a time", readXmltvInChunks(bytes, byByte), expected, packed);
    requireSame("in chunks", readXmltvInChunks(bytes, randomSizes(seed)), expected, packed);
    if (packed)
        return 0;

    const qsizetype split = qsizetype(seed % (size + 1));
    const QByteArray members = gzipMember(bytes.first(split)) + gzipMember(bytes.sliced(split));
    const Chunking wholeMembers = [&] { return members.size(); };
    requireSame("packed", readXmltvInChunks(members, wholeMembers), expected, false);
    requireSame("packed, a byte at a time", readXmltvInChunks(members, byByte), expected, false);
    requireSame("packed, in chunks", readXmltvInChunks(members, randomSizes(seed >> 7)), expected, false);
    return 0;
}
