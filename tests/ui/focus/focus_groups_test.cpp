// The arrows' highlight over groups of buttons, chips and list rows.
#include "ui/focus/focus_groups.h"

#include <gtest/gtest.h>

namespace {

using Key = PhysicalKey::Key;
using Position = FocusGroups::Position;

TEST(FocusGroups, ArrowsStepWithinAGroupAndOnToTheNextGroupWithItems)
{
    // A column of two buttons, an empty row, a row of three chips entered at the second, a list of four.
    const QList<FocusGroups::Group> groups{{2, false, 0}, {0, true, 0}, {3, true, 1}, {4, false, 0}};
    // The last case in steps: Down shows {0, 0}, Right leaves the column for {2, 1}, Down enters
    // the list at {3, 0}, three more reach {3, 3} and the seventh key changes nothing. A group is
    // entered at its third value, also when coming back up, which is why Up from {3, 0} gives {2,
    // 1}.
    const struct {
        const char *name;
        QList<Key> keys;
        Position at;
    } cases[] = {
        {"the first arrow only shows the highlight", {Key::Up}, {0, 0}},
        {"no step before the first item", {Key::Down, Key::Up, Key::Left}, {0, 0}},
        {"past a column's end, over the empty group", {Key::Down, Key::Down, Key::Down}, {2, 1}},
        {"across a column's axis", {Key::Down, Key::Right}, {2, 1}},
        {"along a row and past its end", {Key::Down, Key::Right, Key::Right, Key::Right}, {3, 0}},
        {"across a row", {Key::Down, Key::Right, Key::Down}, {3, 0}},
        {"back from the list's top to the row", {Key::Down, Key::Right, Key::Down, Key::Up}, {2, 1}},
        {"no step after the last item",
         {Key::Down, Key::Right, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down},
         {3, 3}},
    };
    for (const auto &c : cases) {
        FocusGroups focus;
        // Every arrow counts as handled, even one that cannot step any further.
        for (Key key : c.keys)
            EXPECT_TRUE(focus.move(key, groups)) << c.name;
        EXPECT_EQ(focus.current(), c.at) << c.name << ": " << focus.current().group << "," << focus.current().index;
    }
    // A fresh object, so that shown() tells whether Enter alone brings up a highlight.
    FocusGroups focus;
    EXPECT_FALSE(focus.move(Key::Enter, groups));
    EXPECT_FALSE(focus.shown());
}

TEST(FocusGroups, AHighlightStaysInsideAGroupThatShrinksAndGoesWhenItEmpties)
{
    FocusGroups focus;
    const QList<FocusGroups::Group> list{{5, false, 4}};
    focus.move(Key::Down, list);
    ASSERT_EQ(focus.current(), (Position{0, 4}));
    // Index 4 no longer exists among two items, so the highlight moves to the last one, index 1.
    focus.fit({{2, false, 0}});
    EXPECT_EQ(focus.current(), (Position{0, 1}));
    focus.fit({{0, false, 0}});
    EXPECT_FALSE(focus.shown());
}

} // namespace
