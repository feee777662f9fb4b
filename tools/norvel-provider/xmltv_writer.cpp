/*
 * Builds the whole XMLTV document in one string, in two passes over the live channels: first the
 * channel elements, then the programmes, which refer back to them by epgChannelId. Names, ids,
 * titles and descriptions go through escaped; times go through xmltvTime with one offset for the
 * entire document.
 */
#include "xmltv_writer.h"

#include "programme_guide.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstdio>
#include <string>

namespace {

void escaped(std::string &out, const std::string &text)
{
    // Works byte by byte, which leaves UTF-8 intact because bytes of multi-byte characters never
    // equal these ASCII marks.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

// "20261215203000 +0100": the panel's wall clock and its offset.
std::string xmltvTime(qint64 epoch, int offsetSeconds)
{
    // Shifting the epoch and printing it as UTC yields the wall time. The same offset is printed
    // behind it, so the text still names the right instant.
    const QDateTime wall = QDateTime::fromSecsSinceEpoch(epoch + offsetSeconds, QTimeZone::utc());
    char zone[8];
    // The sign is written apart: -12600 seconds is 210 minutes, printed as -0330.
    const int minutes = std::abs(offsetSeconds) / 60;
    std::snprintf(zone, sizeof zone, "%c%02d%02d", offsetSeconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return wall.toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + " " + zone;
}

} // namespace

QByteArray writeXmltv(const Catalogue &catalogue, qint64 now, int offsetSeconds)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv generator-info-name=\"norvel-provider\">\n";
    for (int i = 0; i < catalogue.count(ItemKind::Live); ++i) {
        const LiveChannel channel = catalogue.channel(i);
        if (!channel.hasEpg)
            continue;
        out += "<channel id=\"";
        escaped(out, channel.epgChannelId);
        out += "\"><display-name>";
        escaped(out, channel.name);
        out += "</display-name></channel>\n";
    }
    for (int i = 0; i < catalogue.count(ItemKind::Live); ++i) {
        const LiveChannel channel = catalogue.channel(i);
        for (const Programme &p : programmesAround(catalogue, channel, now)) {
            out += "<programme start=\"" + xmltvTime(p.start, offsetSeconds) + "\" stop=\""
                   + xmltvTime(p.stop, offsetSeconds) + "\" channel=\"";
            escaped(out, channel.epgChannelId);
            out += "\"><title>";
            escaped(out, p.title);
            out += "</title><desc>";
            escaped(out, p.description);
            out += "</desc></programme>\n";
        }
    }
    out += "</tv>\n";
    return QByteArray(out.data(), qsizetype(out.size()));
}
