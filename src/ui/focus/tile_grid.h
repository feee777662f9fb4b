#pragma once

#include "ui/focus/physical_key.h"

#include <QList>

// Arrow and Tab moves between the tiles of a grid, numbered 0..count-1 in
// reading order. Columns are the groups for Up and Down, rows for Left and
// Right; each is searched in the order given. No wrap-around anywhere.
class TileGrid {
public:
    using Group = QList<int>;

    TileGrid(int count, QList<Group> columns, QList<Group> rows)
        : m_count(count), m_columns(std::move(columns)), m_rows(std::move(rows))
    {
    }

    int count() const { return m_count; }
    // The tile a key moves to from current; -1 when it moves nowhere.
    int next(int current, PhysicalKey::Key key) const;

private:
    static int step(const QList<Group> &groups, int current, int direction);

    int m_count;
    QList<Group> m_columns;
    QList<Group> m_rows;
};
