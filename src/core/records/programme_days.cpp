/*
 * Groups guide entries by local calendar day. The other functions all go through dayOf, so day
 * texts compare equal only when made with the same zone.
 */
#include "records/programme_days.h"

#include <QDateTime>
#include <QSet>

namespace ProgrammeDays {

QString dayOf(qint64 epochSeconds, const QTimeZone &zone)
{
    // Second 82800 is 23:00 of the first epoch day in UTC, but already the next day at UTC+2.
    return QDateTime::fromSecsSinceEpoch(epochSeconds, zone).toString(QStringLiteral("yyyy-MM-dd"));
}

QStringList daysOf(const QList<ProgramModelPtr> &programmes, const QTimeZone &zone)
{
    QStringList days;
    QSet<QString> seen;
    for (const auto &programme : programmes) {
        const QString day = dayOf(programme->startTimestamp.toLongLong(), zone);
        // The set answers whether a day was seen; the list keeps the order.
        if (!seen.contains(day)) {
            seen.insert(day);
            days.append(day);
        }
    }
    return days;
}

QList<ProgramModelPtr> programmesOf(const QList<ProgramModelPtr> &programmes, const QString &day, qint64 now,
                                    const QTimeZone &zone)
{
    QList<ProgramModelPtr> shown;
    for (const auto &programme : programmes) {
        const qint64 start = programme->startTimestamp.toLongLong();
        const bool onAir = start < now && now < programme->stopTimestamp.toLongLong();
        if (onAir || dayOf(start, zone) == day)
            shown.append(programme);
    }
    return shown;
}

int openingDay(const QStringList &days, qint64 now, const QTimeZone &zone)
{
    // indexOf gives -1 for a missing day, which max raises to 0, also when days is empty.
    return std::max<qsizetype>(0, days.indexOf(dayOf(now, zone)));
}

} // namespace ProgrammeDays
