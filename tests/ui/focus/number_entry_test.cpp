// Number zapping: digits make a number that is handed over after a pause or on Enter.
#include "ui/focus/number_entry.h"
#include "ui/focus/physical_key.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Key = PhysicalKey::Key;

TEST(NumberEntry, DigitsThenAPauseOrEnter)
{
    // Digits append in typing order, with a zero in the middle kept: 1, 0, 4 goes 1, 10, 104.
    const struct {
        const char *name;
        QList<int> keys; // Qt keys as typed
        bool enter;
        int number;
    } cases[] = {
        {"one digit after the pause", {Qt::Key_7}, false, 7},
        {"three digits after the pause", {Qt::Key_1, Qt::Key_0, Qt::Key_4}, false, 104},
        {"Enter hands it over at once", {Qt::Key_2, Qt::Key_3}, true, 23},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        NumberEntry entry;
        // The spy is connected before the first key, so a number handed over too early would be
        // recorded as well.
        QSignalSpy entered(&entry, &NumberEntry::entered);
        for (int key : c.keys)
            EXPECT_TRUE(entry.handleKey(PhysicalKey::of(key, 0, false, Qt::LeftToRight)));
        EXPECT_EQ(entry.typed().size(), c.keys.size()) << "shown while typing";
        if (c.enter) {
            EXPECT_TRUE(entry.handleKey(Key::Enter));
            // No event loop runs between the key and this check, so the signal has to be emitted
            // inside handleKey.
            ASSERT_EQ(entered.size(), 1) << "at once";
        } else {
            EXPECT_TRUE(entered.isEmpty());
            // wait() runs the event loop that the pause needs and returns false on timeout; the
            // extra 500 ms allow for a late timer.
            EXPECT_TRUE(entered.wait(NumberEntry::kCommitMs + 500));
        }
        EXPECT_EQ(entered.first().first().toInt(), c.number);
        // The digits are cleared after either ending, so the next one starts a new number.
        EXPECT_TRUE(entry.typed().isEmpty());
    }
}

TEST(NumberEntry, LeavesOtherKeysAlone)
{
    NumberEntry entry;
    EXPECT_FALSE(entry.handleKey(Key::Enter)) << "Enter with nothing typed is the screen's";
    EXPECT_FALSE(entry.handleKey(Key::Down));
    EXPECT_EQ(PhysicalKey::of(Qt::Key_5, Qt::KeypadModifier, false, Qt::LeftToRight), Key::Digit5)
        << "the keypad's digits count";
    // The third argument alone turns the 5 into Other, so holding the key down cannot fill in 555.
    EXPECT_EQ(PhysicalKey::of(Qt::Key_5, 0, true, Qt::LeftToRight), Key::Other) << "not a held key";
}

} // namespace
