#pragma once

#include "records/program_model.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

class UtilRepository;

// What the catch-up lists draw, made once per list change: a day list and a day's
// programmes are short (tens of rows), so plain lists serve QML.
namespace CatchUpRows {

// Per "yyyy-MM-dd" day: day, weekday ("Tuesday") and date ("Dec 15"), in the default locale.
QVariantList days(const QStringList &days);

// The mark before a programme's title.
inline const QString kLiveMark = QStringLiteral("live");
inline const QString kArchiveMark = QStringLiteral("archive");

// Per programme: id, time (its start in the user's clock format), title and description
// (decoded), and mark: "live" for the one whose id is currentId, else "archive" when it
// has one and showArchiveMark (the user's setting), else "".
QVariantList programmes(const QList<ProgramModelPtr> &programmes, const QString &currentId, bool showArchiveMark,
                        const UtilRepository &util);

} // namespace CatchUpRows
