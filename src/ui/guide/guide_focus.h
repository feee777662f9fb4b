#pragma once

#include "guide/guide_rows_source.h"

#include <QList>

// Where the focus lands in a row of cells (by start, not overlapping).
namespace GuideFocus {

// The cell on at `at`; else the first one after it; else the last one before it; -1 for none.
int cellAt(const QList<GuideCell> &cells, qint64 at);
// The cell that starts at `start`, -1 for none.
int cellStarting(const QList<GuideCell> &cells, qint64 start);

} // namespace GuideFocus
