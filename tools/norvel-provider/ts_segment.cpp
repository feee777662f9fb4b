/*
 * Loads a transport stream file once and serves byte ranges of its endless repetition. load checks
 * packet size and sync and works out, per packet, how far its continuity counter moves each loop.
 * read splits an offset into loop number and packet, has packet copy that packet and restamp shift
 * its clock fields, then copies out the wanted bytes. Nothing changes after load, so the same
 * offset gives the same bytes in whatever order reads come.
 */
#include "ts_segment.h"

#include <QFile>

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

constexpr int kPacket = 188;
// PCR base, PTS and DTS are 33-bit counts at 90 kHz, so they wrap after about 26.5 hours and sums
// must too.
constexpr qint64 kWrap = qint64(1) << 33;

qint64 readTimestamp(const unsigned char *p)
{
    return (qint64((p[0] >> 1) & 0x07) << 30) | (qint64(p[1]) << 22) | (qint64(p[2] >> 1) << 15) | (qint64(p[3]) << 7)
           | qint64(p[4] >> 1);
}

void writeTimestamp(unsigned char *p, qint64 ts)
{
    // The mask 0xF1 keeps the four prefix bits and the marker bit; timestamp bits 32 to 30 land in
    // bits 3 to 1.
    p[0] = (unsigned char)((p[0] & 0xF1) | ((ts >> 29) & 0x0E));
    p[1] = (unsigned char)(ts >> 22);
    p[2] = (unsigned char)(((ts >> 14) & 0xFE) | 1);
    p[3] = (unsigned char)(ts >> 7);
    p[4] = (unsigned char)(((ts << 1) & 0xFE) | 1);
}

bool hasPesHeaderFields(unsigned char streamId)
{
    switch (streamId) {
    case 0xBC:
    case 0xBE:
    case 0xBF:
    case 0xF0:
    case 0xF1:
    case 0xF2:
    case 0xF8:
    case 0xFF:
        return false;
    default:
        return true;
    }
}

void restamp(unsigned char *p, qint64 addTicks, int addCounter)
{
    const int control = (p[3] >> 4) & 0x3;
    // Only the low four bits change: counter 9 with 12 added gives 21, stored as 5.
    p[3] = (unsigned char)((p[3] & 0xF0) | ((p[3] + addCounter) & 0x0F));
    int payload = 4;
    if (control & 0x2) {
        const int length = p[4];
        // A PCR needs seven adaptation bytes, one of flags and six of clock. Its 27 MHz extension
        // stays as it is, since whole 90 kHz ticks are added.
        if (length > 0 && (p[5] & 0x10) && length >= 7) {
            unsigned char *pcr = p + 6;
            qint64 base = (qint64(pcr[0]) << 25) | (qint64(pcr[1]) << 17) | (qint64(pcr[2]) << 9)
                          | (qint64(pcr[3]) << 1) | (pcr[4] >> 7);
            base = (base + addTicks) % kWrap;
            pcr[0] = (unsigned char)(base >> 25);
            pcr[1] = (unsigned char)(base >> 17);
            pcr[2] = (unsigned char)(base >> 9);
            pcr[3] = (unsigned char)(base >> 1);
            pcr[4] = (unsigned char)(((base & 1) << 7) | (pcr[4] & 0x7F));
        }
        payload = 5 + length;
    }
    const bool unitStart = p[1] & 0x40;
    // 19 bytes cover the PES header through PTS (offset 9) and DTS (offset 14), so the accesses
    // below stay inside the packet.
    if (!(control & 0x1) || !unitStart || payload + 19 > kPacket)
        return;
    unsigned char *pes = p + payload;
    if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1 || !hasPesHeaderFields(pes[3]))
        return;
    const int flags = (pes[7] >> 6) & 0x3;
    if (flags & 0x2)
        writeTimestamp(pes + 9, (readTimestamp(pes + 9) + addTicks) % kWrap);
    if (flags == 0x3)
        writeTimestamp(pes + 14, (readTimestamp(pes + 14) + addTicks) % kWrap);
}

} // namespace

std::shared_ptr<const TsSegment> TsSegment::load(const QString &path, double loopSeconds, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return nullptr;
    }
    auto segment = std::make_shared<TsSegment>();
    segment->m_data = file.readAll();
    const QByteArray &data = segment->m_data;
    if (data.isEmpty() || data.size() % kPacket != 0) {
        *error = QStringLiteral("%1 is not whole transport stream packets").arg(path);
        return nullptr;
    }
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    const qint64 packets = data.size() / kPacket;
    std::unordered_map<int, int> payloadPackets;
    for (qint64 i = 0; i < packets; ++i) {
        const unsigned char *p = bytes + i * kPacket;
        if (p[0] != 0x47) {
            *error = QStringLiteral("%1 lost packet sync").arg(path);
            return nullptr;
        }
        // Continuity counters advance only on packets with payload, so adaptation-only packets are
        // not counted.
        if ((p[3] >> 4) & 0x1)
            ++payloadPackets[((p[1] & 0x1F) << 8) | p[2]];
    }
    segment->m_counterStep.resize(packets);
    for (qint64 i = 0; i < packets; ++i) {
        const unsigned char *p = bytes + i * kPacket;
        segment->m_counterStep[i] = (unsigned char)(payloadPackets[((p[1] & 0x1F) << 8) | p[2]] & 0x0F);
    }
    segment->m_loopSeconds = loopSeconds;
    // The caller states the loop length; it is not measured from the file. 10 seconds gives 900000
    // ticks.
    segment->m_loopTicks = std::llround(loopSeconds * 90000.0);
    return segment;
}

void TsSegment::packet(qint64 loop, qint64 index, unsigned char *out) const
{
    std::memcpy(out, m_data.constData() + index * kPacket, kPacket);
    if (loop > 0)
        restamp(out, (loop * m_loopTicks) % kWrap, int((loop * m_counterStep[index]) & 0x0F));
}

void TsSegment::read(qint64 offset, char *out, qint64 length) const
{
    const qint64 loopSize = m_data.size();
    unsigned char buffer[kPacket];
    while (length > 0) {
        // With a 376-byte file, offset 400 is loop 1, byte 24 of packet 0, so up to 164 bytes come
        // from it. Later rounds start on a packet boundary. load refuses empty files, which keeps
        // loopSize above zero.
        const qint64 loop = offset / loopSize;
        const qint64 within = offset % loopSize;
        const qint64 index = within / kPacket;
        const qint64 skip = within % kPacket;
        packet(loop, index, buffer);
        const qint64 take = std::min<qint64>(kPacket - skip, length);
        std::memcpy(out, buffer + skip, size_t(take));
        out += take;
        offset += take;
        length -= take;
    }
}
