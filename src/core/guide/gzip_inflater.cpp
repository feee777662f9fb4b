#include "guide/gzip_inflater.h"

#include <isa-l/igzip_lib.h>

// ISA-L's inflate: a guide of half a gigabyte inflates in a fraction of zlib's time,
// and the inflating is most of what reading a packed guide costs.
struct GzipInflater::Stream {
    inflate_state state{};

    void start()
    {
        isal_inflate_init(&state);
        state.crc_flag = ISAL_GZIP; // the gzip header and trailer, the CRC checked
    }
};

GzipInflater::GzipInflater() : m_stream(std::make_unique<Stream>())
{
    m_stream->start();
}

GzipInflater::~GzipInflater() = default;

bool GzipInflater::looksLikeGzip(QByteArrayView bytes)
{
    return bytes.size() >= 2 && uchar(bytes[0]) == 0x1f && uchar(bytes[1]) == 0x8b;
}

bool GzipInflater::inflate(QByteArrayView bytes, QByteArray &out)
{
    if (!m_error.isEmpty())
        return false;
    QByteArray joined;
    if (m_heldFirstByte) {
        m_heldFirstByte = false;
        joined = '\x1f' + bytes.toByteArray();
        bytes = joined;
    }
    inflate_state &state = m_stream->state;
    state.next_in = reinterpret_cast<uint8_t *>(const_cast<char *>(bytes.data()));
    state.avail_in = uint32_t(bytes.size());
    constexpr qsizetype kChunk = 256 * 1024;
    for (;;) {
        if (m_complete) {
            // Another member may follow the one that ended; anything else is padding, which
            // ends the stream as gzip reads it. A member's first byte alone waits for the next.
            const QByteArrayView rest(reinterpret_cast<const char *>(state.next_in), state.avail_in);
            if (rest.isEmpty() || m_padded)
                return true;
            if (rest.size() == 1 && uchar(rest[0]) == 0x1f) {
                m_heldFirstByte = true;
                return true;
            }
            if (!looksLikeGzip(rest)) {
                m_padded = true;
                return true;
            }
            uint8_t *const next = state.next_in;
            const uint32_t left = state.avail_in;
            m_stream->start();
            state.next_in = next;
            state.avail_in = left;
            m_complete = false;
        }
        const qsizetype before = out.size();
        out.resize(before + kChunk);
        state.next_out = reinterpret_cast<uint8_t *>(out.data() + before);
        state.avail_out = uint32_t(kChunk);
        const int status = isal_inflate(&state);
        out.resize(before + (kChunk - qsizetype(state.avail_out)));
        if (status != ISAL_DECOMP_OK) {
            m_error = QStringLiteral("the gzip data is damaged (%1)").arg(status);
            return false;
        }
        if (state.block_state == ISAL_BLOCK_FINISH)
            m_complete = true;
        else if (state.avail_in == 0 && state.avail_out > 0)
            return true; // needs more input
    }
}
