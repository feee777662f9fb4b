/*
 * Moves one highlight across groups that the caller passes in on each call, so only the position
 * is stored. move() first fits that position to the current sizes, then steps inside the group or
 * lets enter() look for another one.
 */
#include "ui/focus/focus_groups.h"

#include <algorithm>

bool FocusGroups::move(PhysicalKey::Key key, const QList<Group> &groups)
{
    const bool arrow =
        key == PhysicalKey::Left || key == PhysicalKey::Right || key == PhysicalKey::Up || key == PhysicalKey::Down;
    if (!arrow)
        return false;
    fit(groups);
    if (!shown()) {
        // Starting from -1 makes group 0 the first candidate, whichever arrow was pressed.
        enter(groups, -1, +1);
        return true;
    }
    const Group &group = groups[m_current.group];
    const bool along = group.horizontal == (key == PhysicalKey::Left || key == PhysicalKey::Right);
    const int direction = key == PhysicalKey::Right || key == PhysicalKey::Down ? +1 : -1;
    const int target = m_current.index + direction;
    // In a horizontal group of 3, Right from index 2 gives target 3, so the next group is tried.
    if (along && target >= 0 && target < group.count)
        m_current.index = target;
    else
        enter(groups, m_current.group, direction);
    return true;
}

void FocusGroups::enter(const QList<Group> &groups, int from, int direction)
{
    // Empty groups are skipped; when none is found, the highlight stays put. An entry of 5 in a
    // group of 3 becomes 2.
    for (int group = from + direction; group >= 0 && group < groups.size(); group += direction) {
        if (groups[group].count > 0) {
            m_current = {group, std::clamp(groups[group].entry, 0, groups[group].count - 1)};
            return;
        }
    }
}

void FocusGroups::fit(const QList<Group> &groups)
{
    if (!shown())
        return;
    if (m_current.group >= groups.size() || groups[m_current.group].count == 0) {
        hide();
        return;
    }
    m_current.index = std::min(m_current.index, groups[m_current.group].count - 1);
}
