#include "ui/guide/guide_time_window.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

GuideTimeWindow::GuideTimeWindow(qint64 start, QTimeZone zone, qint64 length)
    : m_start(start), m_length(length), m_zone(std::move(zone))
{
}

GuideTimeWindow GuideTimeWindow::around(qint64 t, const QTimeZone &zone, qint64 length)
{
    return GuideTimeWindow(halfHourFloor(t, zone), zone, length);
}

qint64 GuideTimeWindow::halfHourFloor(qint64 t, const QTimeZone &zone)
{
    // The offset in force at t: during the repeated hour of autumn this keeps t's own
    // side of the change, which a local date and time alone would not say.
    const qint64 offset = zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(t, zone));
    const qint64 local = t + offset;
    const qint64 floored = local - ((local % kHalfHour) + kHalfHour) % kHalfHour;
    return floored - offset;
}

qint64 GuideTimeWindow::shiftDays(qint64 t, int days, const QTimeZone &zone)
{
    const QDateTime at = QDateTime::fromSecsSinceEpoch(t, zone);
    // Qt moves a clock time skipped that day forwards by the length of the gap.
    return QDateTime(at.date().addDays(days), at.time(), zone).toSecsSinceEpoch();
}

QList<GuideTimeWindow::Mark> GuideTimeWindow::marks() const
{
    QList<Mark> marks;
    qint64 at = halfHourFloor(m_start, m_zone);
    while (at < stop()) {
        if (at >= m_start)
            marks.append({at, QDateTime::fromSecsSinceEpoch(at, m_zone).toString(QStringLiteral("HH:mm"))});
        // A change of offset by other than whole half-hours must not hold the loop in place.
        at = std::max(halfHourFloor(at + kHalfHour, m_zone), at + kHalfHour / 2);
    }
    return marks;
}

QString GuideTimeWindow::dayText(const QString &format) const
{
    return QLocale().toString(QDateTime::fromSecsSinceEpoch(m_start, m_zone).date(), format);
}
