#pragma once

#include "records/program_model.h"

#include <QList>
#include <QStringList>
#include <QTimeZone>

// The catch-up guide by day: a day is "yyyy-MM-dd" of a programme's start in the
// device's time zone; the days are those the guide holds, in the order they first
// appear in it; a day shows its own programmes plus whatever is on air now, so the
// programme running past midnight is under both days. Pure: the zone and the time
// come from the caller.
namespace ProgrammeDays {

QString dayOf(qint64 epochSeconds, const QTimeZone &zone);

QStringList daysOf(const QList<ProgramModelPtr> &programmes, const QTimeZone &zone);

// In guide order: those that start on day, and any on air at now (start < now < stop).
QList<ProgramModelPtr> programmesOf(const QList<ProgramModelPtr> &programmes, const QString &day, qint64 now,
                                    const QTimeZone &zone);

// Where a guide opens: today's day when the guide has it, else its first day.
int openingDay(const QStringList &days, qint64 now, const QTimeZone &zone);

} // namespace ProgrammeDays
