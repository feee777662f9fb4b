#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// One MPEG-TS loop that plays as an endless stream: each repetition gets its
// clock references and timestamps moved on by the loop's length and its
// continuity counters carried on, so a player sees one continuous broadcast.
// Immutable after load: safe to share between connections.
class TsSegment {
public:
    static std::shared_ptr<const TsSegment> load(const QString &path, double loopSeconds, QString *error);

    qint64 size() const { return m_data.size(); }
    double loopSeconds() const { return m_loopSeconds; }
    double bytesPerSecond() const { return double(m_data.size()) / m_loopSeconds; }
    // Copies length bytes of the endless stream from offset into out.
    void read(qint64 offset, char *out, qint64 length) const;

private:
    void packet(qint64 loop, qint64 index, unsigned char *out) const;

    QByteArray m_data;
    std::vector<unsigned char> m_counterStep; // per packet: payload packets of its PID per loop, mod 16
    double m_loopSeconds = 0;
    qint64 m_loopTicks = 0; // 90 kHz
};
