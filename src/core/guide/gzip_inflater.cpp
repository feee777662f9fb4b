#include "guide/gzip_inflater.h"

#include <zlib.h>

struct GzipInflater::Stream {
    z_stream z{};
    bool open = false;

    bool start()
    {
        z = z_stream{};
        // 16 + window bits: a gzip header and trailer around the deflate data.
        open = inflateInit2(&z, 16 + MAX_WBITS) == Z_OK;
        return open;
    }
    ~Stream()
    {
        if (open)
            inflateEnd(&z);
    }
};

GzipInflater::GzipInflater() : m_stream(std::make_unique<Stream>())
{
    if (!m_stream->start())
        m_error = QStringLiteral("cannot start the gzip decoder");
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
    z_stream &z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    z.avail_in = uInt(bytes.size());
    constexpr qsizetype kChunk = 256 * 1024;
    while (z.avail_in > 0) {
        if (m_complete) {
            // Another member may follow the one that ended; anything else (padding) is ignored.
            if (!looksLikeGzip(QByteArrayView(reinterpret_cast<const char *>(z.next_in), z.avail_in)))
                return true;
            const uInt left = z.avail_in;
            Bytef *next = z.next_in;
            inflateEnd(&z);
            m_stream->open = false;
            if (!m_stream->start()) {
                m_error = QStringLiteral("cannot start the gzip decoder");
                return false;
            }
            z.next_in = next;
            z.avail_in = left;
            m_complete = false;
        }
        const qsizetype before = out.size();
        out.resize(before + kChunk);
        z.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        z.avail_out = uInt(kChunk);
        const int status = ::inflate(&z, Z_NO_FLUSH);
        out.resize(before + (kChunk - qsizetype(z.avail_out)));
        if (status == Z_STREAM_END) {
            m_complete = true;
        } else if (status != Z_OK && status != Z_BUF_ERROR) {
            m_error = QStringLiteral("the gzip data is damaged (%1)").arg(QString::fromLatin1(z.msg ? z.msg : "?"));
            return false;
        } else if (status == Z_BUF_ERROR && z.avail_out > 0) {
            break; // needs more input
        }
    }
    return true;
}
