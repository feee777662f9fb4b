#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

// Inflates a gzip stream as its bytes arrive, so a guide of hundreds of megabytes
// never sits whole in memory. Several gzip members one after another (as some
// servers write them) read as one stream.
class GzipInflater {
public:
    GzipInflater();
    ~GzipInflater();
    GzipInflater(const GzipInflater &) = delete;
    GzipInflater &operator=(const GzipInflater &) = delete;

    // True when bytes start like a gzip stream (1f 8b).
    static bool looksLikeGzip(QByteArrayView bytes);

    // Appends what these bytes inflate to onto out; false on corrupt data (see error()).
    bool inflate(QByteArrayView bytes, QByteArray &out);
    // After the last bytes: true when the stream ended where gzip says it ends.
    bool complete() const { return m_complete; }
    QString error() const { return m_error; }

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    bool m_complete = false;
    bool m_heldFirstByte = false; // after a member: the next one's first byte, cut from its second
    bool m_padded = false;        // after a member: padding, so the stream ended
    QString m_error;
};
