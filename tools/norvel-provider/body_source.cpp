/*
 * Serves response bodies piece by piece from memory, a file or a looped segment. Each body keeps
 * its own read position, and slice makes an independent body over part of the same source, so a
 * range request copies no media.
 */
#include "body_source.h"

#include "ts_segment.h"

std::unique_ptr<BodySource> BodySource::slice(qint64, qint64) const
{
    return nullptr;
}

// A negative length means up to the end. With 100 bytes, offset 20 and length 30, m_end is 50 and
// size() is 30.
BytesBody::BytesBody(QByteArray bytes, qint64 offset, qint64 length)
    : m_bytes(std::move(bytes)), m_offset(offset), m_end(length < 0 ? m_bytes.size() : offset + length)
{
}

QByteArray BytesBody::read(qint64 maxBytes)
{
    const qint64 take = std::min(maxBytes, m_end - m_offset);
    if (take <= 0)
        return {};
    QByteArray out = m_bytes.mid(m_offset, take);
    m_offset += take;
    return out;
}

std::unique_ptr<BodySource> BytesBody::slice(qint64 offset, qint64 length) const
{
    return std::make_unique<BytesBody>(m_bytes, m_offset + offset, length);
}

FileBody::FileBody(QString path, qint64 fileSize, double mediaRate, qint64 offset, qint64 length)
    : m_path(std::move(path)), m_fileSize(fileSize), m_rate(mediaRate), m_offset(offset),
      m_length(length < 0 ? fileSize - offset : length)
{
}

QByteArray FileBody::read(qint64 maxBytes)
{
    const qint64 take = std::min(maxBytes, m_length - m_done);
    if (take <= 0)
        return {};
    // Opened on the first read, so a body that is only sized or sliced holds no file handle. A
    // failed open or seek looks like the end of the body.
    if (!m_file) {
        m_file = std::make_unique<QFile>(m_path);
        if (!m_file->open(QIODevice::ReadOnly) || !m_file->seek(m_offset))
            return {};
    }
    QByteArray out = m_file->read(take);
    // Advances by what was really read, which can be less than take.
    m_done += out.size();
    return out;
}

std::unique_ptr<BodySource> FileBody::slice(qint64 offset, qint64 length) const
{
    return std::make_unique<FileBody>(m_path, m_fileSize, m_rate, m_offset + offset, length);
}

TsLoopBody::TsLoopBody(std::shared_ptr<const TsSegment> segment, qint64 length, qint64 offset)
    : m_segment(std::move(segment)), m_length(length), m_offset(offset)
{
}

QByteArray TsLoopBody::read(qint64 maxBytes)
{
    // A negative length leaves the piece limited by maxBytes alone, so an endless stream never
    // reports an end.
    qint64 take = maxBytes;
    if (m_length >= 0)
        take = std::min(take, m_length - m_done);
    if (take <= 0)
        return {};
    QByteArray out(take, Qt::Uninitialized);
    m_segment->read(m_offset + m_done, out.data(), take);
    m_done += take;
    return out;
}

double TsLoopBody::mediaRate() const
{
    return m_segment->bytesPerSecond();
}

std::unique_ptr<BodySource> TsLoopBody::slice(qint64 offset, qint64 length) const
{
    // An endless stream has no range to cut.
    if (m_length < 0)
        return nullptr;
    return std::make_unique<TsLoopBody>(m_segment, length, m_offset + offset);
}
