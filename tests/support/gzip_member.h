#pragma once

// Bytes packed as one gzip member, for readers of packed input: several of them one after
// another make a stream of several members, as some servers write it.

#include <QByteArray>
#include <QByteArrayView>

#include <isa-l/igzip_lib.h>

#include <cstdlib>

inline QByteArray gzipMember(QByteArrayView bytes)
{
    QByteArray out(bytes.size() + bytes.size() / 8 + 1024, Qt::Uninitialized);
    isal_zstream stream;
    isal_deflate_init(&stream);
    stream.gzip_flag = IGZIP_GZIP;
    stream.end_of_stream = 1;
    stream.next_in = reinterpret_cast<uint8_t *>(const_cast<char *>(bytes.data()));
    stream.avail_in = uint32_t(bytes.size());
    stream.next_out = reinterpret_cast<uint8_t *>(out.data());
    stream.avail_out = uint32_t(out.size());
    if (isal_deflate_stateless(&stream) != COMP_OK)
        std::abort(); // the room above is more than deflate ever needs
    out.truncate(out.size() - stream.avail_out);
    return out;
}
