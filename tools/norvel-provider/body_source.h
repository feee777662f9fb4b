#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

class TsSegment;

// The bytes of one response body, read in pieces as the connection can take them.
class BodySource {
public:
    virtual ~BodySource() = default;
    // Total bytes; -1 for an endless stream.
    virtual qint64 size() const = 0;
    // Up to maxBytes next bytes; empty at the end.
    virtual QByteArray read(qint64 maxBytes) = 0;
    // Bytes per second at which the media plays; 0 when the body is no media.
    virtual double mediaRate() const { return 0; }
    // The bytes [offset, offset + length) as a new body, for range requests;
    // nullptr when this body cannot seek.
    virtual std::unique_ptr<BodySource> slice(qint64 offset, qint64 length) const;
};

class BytesBody : public BodySource {
public:
    explicit BytesBody(QByteArray bytes, qint64 offset = 0, qint64 length = -1);
    qint64 size() const override { return m_end - m_offset; }
    QByteArray read(qint64 maxBytes) override;
    std::unique_ptr<BodySource> slice(qint64 offset, qint64 length) const override;

private:
    QByteArray m_bytes;
    qint64 m_offset;
    qint64 m_end;
};

class FileBody : public BodySource {
public:
    FileBody(QString path, qint64 fileSize, double mediaRate, qint64 offset = 0, qint64 length = -1);
    qint64 size() const override { return m_length; }
    QByteArray read(qint64 maxBytes) override;
    double mediaRate() const override { return m_rate; }
    std::unique_ptr<BodySource> slice(qint64 offset, qint64 length) const override;

private:
    QString m_path;
    qint64 m_fileSize;
    double m_rate;
    qint64 m_offset;
    qint64 m_length;
    qint64 m_done = 0;
    std::unique_ptr<QFile> m_file;
};

// A looped transport stream: endless (live) or of a given length (catch-up).
class TsLoopBody : public BodySource {
public:
    TsLoopBody(std::shared_ptr<const TsSegment> segment, qint64 length, qint64 offset = 0);
    qint64 size() const override { return m_length; }
    QByteArray read(qint64 maxBytes) override;
    double mediaRate() const override;
    std::unique_ptr<BodySource> slice(qint64 offset, qint64 length) const override;

private:
    std::shared_ptr<const TsSegment> m_segment;
    qint64 m_length;
    qint64 m_offset;
    qint64 m_done = 0;
};
