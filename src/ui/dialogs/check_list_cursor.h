#pragma once

#include "ui/focus/physical_key.h"

// The highlight of a vertical list of check rows: Down and Up move it by one
// without wrap, Enter and Space ask to check the highlighted row.
class CheckListCursor {
public:
    enum class Action { None, Moved, Check };

    CheckListCursor(int count, int row) : m_count(count), m_row(row) {}

    int row() const { return m_row; }
    Action key(int key)
    {
        switch (PhysicalKey::Key(key)) {
        case PhysicalKey::Down:
            return moveTo(m_row + 1);
        case PhysicalKey::Up:
            return moveTo(m_row - 1);
        case PhysicalKey::Enter:
        case PhysicalKey::Space:
            return Action::Check;
        default:
            return Action::None;
        }
    }
    void setRow(int row) { m_row = row; }

private:
    Action moveTo(int row)
    {
        if (row >= 0 && row < m_count)
            m_row = row;
        return Action::Moved;
    }

    int m_count;
    int m_row;
};
