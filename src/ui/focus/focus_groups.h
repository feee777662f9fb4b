#pragma once

#include "ui/focus/physical_key.h"

#include <QList>

// A highlight that the arrows move over groups of items standing one after another
// on a screen (a row of buttons, a row of chips, a list). The keys along a group's
// axis step within it; stepping past its ends, or a key across its axis, goes to
// the neighbouring group with items, at the item that group names as its entry.
// No wrap-around. The first arrow only shows the highlight, on the first group's entry.
class FocusGroups {
public:
    struct Group {
        int count = 0;
        bool horizontal = true;
        int entry = 0; // where the highlight lands when it comes into the group
    };
    struct Position {
        int group = -1;
        int index = -1;
        bool operator==(const Position &) const = default;
    };

    Position current() const { return m_current; }
    bool shown() const { return m_current.group >= 0; }

    // True when the key was an arrow (it is used up even where it moves nowhere).
    bool move(PhysicalKey::Key key, const QList<Group> &groups);
    // Keeps the highlight inside groups whose sizes changed; hides it when its group emptied.
    void fit(const QList<Group> &groups);
    void hide() { m_current = {}; }

private:
    void enter(const QList<Group> &groups, int from, int direction);

    Position m_current;
};
