/*
 * Converts between UTC epoch seconds and wall time in one fixed zone, independent of the zone the
 * machine runs in.
 */
#include "wall_clock.h"

#include <QDateTime>

WallClock::WallClock(QTimeZone zone) : m_zone(std::move(zone)) {}

qint64 WallClock::now()
{
    return QDateTime::currentSecsSinceEpoch();
}

int WallClock::offsetAt(qint64 epochSeconds) const
{
    return m_zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(epochSeconds, QTimeZone::utc()));
}

std::string WallClock::format(qint64 epochSeconds) const
{
    return QDateTime::fromSecsSinceEpoch(epochSeconds, m_zone)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
        .toStdString();
}

std::optional<qint64> WallClock::parseCatchUpStart(const QString &text) const
{
    QDateTime local = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd:HH-mm"));
    if (!local.isValid())
        return std::nullopt;
    // Only the parsed date and time fields are kept and read again in m_zone: 20-30 in a +01:00
    // zone becomes 19:30 UTC.
    return QDateTime(local.date(), local.time(), m_zone).toSecsSinceEpoch();
}
