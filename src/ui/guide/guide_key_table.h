#pragma once

#include "ui/focus/physical_key.h"

#include <QList>

// What a key does on the guide grid, one row per key.
enum class GuideAction {
    None,
    PreviousProgramme,
    NextProgramme,
    RowUp,
    RowDown,
    PageUp,
    PageDown,
    Now,
    PreviousDay,
    NextDay,
    Activate,
    Back,
    Search,
    Categories,
};

struct GuideKeyRow {
    PhysicalKey::Key key;
    GuideAction action;
};

// The grid's keys. A day back and forth has two keys each: Ctrl with an arrow on a
// keyboard, the skip keys on a remote.
inline const QList<GuideKeyRow> &guideKeyTable()
{
    using Key = PhysicalKey::Key;
    static const QList<GuideKeyRow> table{
        {Key::Left, GuideAction::PreviousProgramme},
        {Key::Right, GuideAction::NextProgramme},
        {Key::Up, GuideAction::RowUp},
        {Key::Down, GuideAction::RowDown},
        {Key::PageUp, GuideAction::PageUp},
        {Key::PageDown, GuideAction::PageDown},
        {Key::Home, GuideAction::Now},
        {Key::PreviousDay, GuideAction::PreviousDay},
        {Key::MediaPrevious, GuideAction::PreviousDay},
        {Key::NextDay, GuideAction::NextDay},
        {Key::MediaNext, GuideAction::NextDay},
        {Key::Enter, GuideAction::Activate},
        {Key::Escape, GuideAction::Back},
        {Key::Guide, GuideAction::Back},
        {Key::Search, GuideAction::Search},
        {Key::Tab, GuideAction::Categories},
    };
    return table;
}

inline GuideAction guideActionOf(int key)
{
    for (const GuideKeyRow &row : guideKeyTable()) {
        if (row.key == key)
            return row.action;
    }
    return GuideAction::None;
}
