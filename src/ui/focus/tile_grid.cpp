/*
 * Finds a tile's neighbour by its place in a list: next() picks columns or rows by the key, and
 * step() looks one place along.
 */
#include "ui/focus/tile_grid.h"

int TileGrid::step(const QList<Group> &groups, int current, int direction)
{
    for (const Group &group : groups) {
        const qsizetype at = group.indexOf(current);
        if (at < 0)
            continue;
        const qsizetype target = at + direction;
        // At a group's end the search goes on, since a later group may also hold the tile.
        if (target >= 0 && target < group.size())
            return group[target];
    }
    return -1;
}

int TileGrid::next(int current, PhysicalKey::Key key) const
{
    switch (key) {
    case PhysicalKey::Down:
        return step(m_columns, current, +1);
    case PhysicalKey::Up:
        return step(m_columns, current, -1);
    case PhysicalKey::Right:
        return step(m_rows, current, +1);
    case PhysicalKey::Left:
        return step(m_rows, current, -1);
    case PhysicalKey::Tab:
        // Tab follows the numbering: with 5 tiles, 3 goes to 4 and 4 gives -1.
        return current + 1 < m_count ? current + 1 : -1;
    default:
        return -1;
    }
}
