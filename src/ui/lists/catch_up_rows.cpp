/*
 * Turns day strings and programme records into maps keyed by the names QML reads, one map per
 * input and in the same order. Nothing is kept between calls.
 */
#include "ui/lists/catch_up_rows.h"

#include "repositories/util_repository.h"

#include <QDate>
#include <QLocale>
#include <QVariantMap>

QVariantList CatchUpRows::days(const QStringList &days)
{
    const QLocale locale;
    QVariantList rows;
    rows.reserve(days.size());
    for (const QString &day : days) {
        const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
        // In an English locale "2024-12-15" gives "Sunday" and "Dec 15". A day that does not parse
        // still gets its row, so rows and input stay aligned.
        rows.append(QVariantMap{{QStringLiteral("day"), day},
                                {QStringLiteral("weekday"), locale.toString(date, QStringLiteral("dddd"))},
                                {QStringLiteral("date"), locale.toString(date, QStringLiteral("MMM dd"))}});
    }
    return rows;
}

QVariantList CatchUpRows::programmes(const QList<ProgramModelPtr> &programmes, const QString &currentId,
                                     bool showArchiveMark, const UtilRepository &util)
{
    QVariantList rows;
    rows.reserve(programmes.size());
    for (const auto &programme : programmes) {
        // The current programme is tested first, so it is "live" even when it has an archive. An
        // empty currentId marks no row live, even if a programme's id is empty too. The list must
        // hold no null pointers.
        rows.append(QVariantMap{
            {QStringLiteral("id"), programme->id},
            {QStringLiteral("time"), util.getProgramTime(programme->startTimestamp)},
            {QStringLiteral("title"), UtilRepository::decodeBase64(programme->title)},
            {QStringLiteral("description"), UtilRepository::decodeBase64(programme->description)},
            {QStringLiteral("mark"), !currentId.isEmpty() && programme->id == currentId ? kLiveMark
                                     : programme->hasArchive && showArchiveMark         ? kArchiveMark
                                                                                        : QString()},
        });
    }
    return rows;
}
