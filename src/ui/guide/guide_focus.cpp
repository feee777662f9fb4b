/*
 * Searches a row's cells from the front, relying on their order by start.
 */
#include "ui/guide/guide_focus.h"

int GuideFocus::cellAt(const QList<GuideCell> &cells, qint64 at)
{
    int before = -1;
    for (int i = 0; i < cells.size(); ++i) {
        const GuideCell &cell = cells[i];
        // The stop is exclusive: with cells 10 to 20 and 20 to 30, 20 picks the second.
        if (cell.start <= at && at < cell.stop)
            return i;
        if (cell.start > at)
            return i;
        before = i;
    }
    return before;
}

int GuideFocus::cellStarting(const QList<GuideCell> &cells, qint64 start)
{
    for (int i = 0; i < cells.size(); ++i) {
        if (cells[i].start == start)
            return i;
    }
    return -1;
}
