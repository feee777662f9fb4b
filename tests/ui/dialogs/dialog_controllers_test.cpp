/*
 * Drives the yes/no dialog, the choice dialog and the toast queue as plain objects, with no window
 * or QML. Keys go in through handleKey and clicks through the methods a view would call. What
 * comes out is read from the closed signal, the callbacks and the getters. Key presses for the
 * yes/no dialog first pass through KeyTools, so the mapping from Qt keys is tested along with it.
 * The toast test runs in real time and needs the event loop to turn.
 */
#include "ui/dialogs/choice_dialog.h"
#include "ui/dialogs/toast_queue.h"
#include "ui/dialogs/yes_no_dialog.h"
#include "ui/focus/key_tools.h"
#include "ui/focus/physical_key.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// A key as QML hands it over.
struct KeyPress {
    int key;
    int modifiers = Qt::NoModifier;
    // Set for the repeats a held key produces, which must not answer a dialog.
    bool autoRepeat = false;
};

// Closing and running the action are expected separately, since a dialog can close without its
// action.
struct YesNoCase {
    const char *name;
    std::vector<KeyPress> keys;
    bool closed;
    bool yesRan;
};

TEST(YesNoDialog, KeysDecideWhetherTheYesActionRuns)
{
    const KeyPress enter{Qt::Key_Return};
    // Escape, Up and Down each close the dialog unanswered, so the Enter after them comes too
    // late. Left and Right leave it open for Enter. The keypad's Enter and a held Enter do nothing
    // at all.
    const std::vector<YesNoCase> cases = {
        {"Enter at once", {enter}, true, true},
        {"Escape then Enter", {{Qt::Key_Escape}, enter}, true, false},
        {"Up then Enter", {{Qt::Key_Up}, enter}, true, false},
        {"Down then Enter", {{Qt::Key_Down}, enter}, true, false},
        {"Left, Right, Enter", {{Qt::Key_Left}, {Qt::Key_Right}, enter}, true, true},
        {"keypad Enter", {{Qt::Key_Enter, Qt::KeypadModifier}}, false, false},
        {"held Enter", {{Qt::Key_Return, Qt::NoModifier, true}}, false, false},
    };
    KeyTools tools;
    for (const YesNoCase &c : cases) {
        SCOPED_TRACE(c.name);
        bool yesRan = false;
        // Each case gets a fresh dialog, since one that has closed no longer answers.
        YesNoDialog dialog(QStringLiteral("Delete?"), QStringLiteral("Yes"), QString(), [&] { yesRan = true; });
        QSignalSpy closed(&dialog, &YesNoDialog::closed);
        for (const KeyPress &press : c.keys)
            dialog.handleKey(tools.physicalKey(press.key, press.modifiers, press.autoRepeat));
        EXPECT_EQ(!closed.isEmpty(), c.closed);
        EXPECT_EQ(yesRan, c.yesRan);
    }
}

TEST(YesNoDialog, TheYesActionRunsAfterTheDialogClosedAndOnlyOnce)
{
    bool closedSeen = false;
    bool closedFirst = false;
    int runs = 0;
    YesNoDialog dialog(QStringLiteral("Exit?"), QStringLiteral("Exit"), QString(), [&] {
        // Copies the flag at the moment the action runs. It is true only if the closed signal went
        // out first.
        closedFirst = closedSeen;
        ++runs;
    });
    QObject::connect(&dialog, &YesNoDialog::closed, [&] { closedSeen = true; });
    // A double click must not run the action twice.
    dialog.onClickBtn(1);
    dialog.onClickBtn(1);
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(runs, 1);
}

// Builds a list of rows named TRACK 0, TRACK 1 and so on. Rows count from 0, and a mark of -1
// means that none is marked.
ChoiceDialogRequest request(int rows, int marked)
{
    ChoiceDialogRequest r;
    r.title = QStringLiteral("Audio Track");
    for (int i = 0; i < rows; ++i)
        r.rows << QStringLiteral("TRACK %1").arg(i);
    r.markedIndex = marked;
    return r;
}

// With four rows, Up at row 0 stays there and six Downs stop at row 3. One Up then leads to row 2,
// which Enter marks and OK reports.
TEST(ChoiceDialog, ArrowsStopAtTheEndsAndEnterMarksTheHighlightedRow)
{
    std::optional<int> chosen;
    ChoiceDialog dialog(request(4, -1), [&](int row) { chosen = row; });
    EXPECT_EQ(dialog.highlighted(), 0);
    dialog.handleKey(PhysicalKey::Up);
    EXPECT_EQ(dialog.highlighted(), 0);
    for (int i = 0; i < 6; ++i)
        dialog.handleKey(PhysicalKey::Down);
    EXPECT_EQ(dialog.highlighted(), 3);
    dialog.handleKey(PhysicalKey::Up);
    dialog.handleKey(PhysicalKey::Enter);
    EXPECT_EQ(dialog.marked(), 2);
    EXPECT_FALSE(chosen) << "marking keeps the dialog open";
    dialog.ok();
    EXPECT_EQ(chosen, 2);
}

TEST(ChoiceDialog, AListOfActionsChoosesAtOnceEvenTheMarkedRow)
{
    // Row 1 is the one already marked, and picking it must still report and close.
    for (const int row : {2, 1}) {
        std::optional<int> chosen;
        ChoiceDialogRequest actions = request(4, 1);
        actions.choosesAtOnce = true;
        ChoiceDialog dialog(actions, [&](int picked) { chosen = picked; });
        QSignalSpy closed(&dialog, &ChoiceDialog::closed);
        dialog.mark(row);
        EXPECT_EQ(chosen, row);
        EXPECT_FALSE(closed.isEmpty());
    }
}

TEST(ChoiceDialog, OkWithNothingMarkedAndCancelReportNothing)
{
    for (const bool viaOk : {true, false}) {
        SCOPED_TRACE(viaOk ? "OK" : "Cancel");
        std::optional<int> chosen;
        // Cancel is tried with row 1 marked, so that there is something it could wrongly report.
        ChoiceDialog dialog(request(3, viaOk ? -1 : 1), [&](int row) { chosen = row; });
        QSignalSpy closed(&dialog, &ChoiceDialog::closed);
        viaOk ? dialog.ok() : dialog.cancel();
        EXPECT_FALSE(chosen);
        EXPECT_FALSE(closed.isEmpty());
    }
}

TEST(ChoiceDialog, OpensScrolledOnlyPastTheSeventhRow)
{
    // Pairs of marked row and expected first visible row. Up to row 7 the list stays at the top.
    // From row 8 on, three rows stand above the marked one: 8 - 3 = 5 and 9 - 3 = 6.
    const std::vector<std::pair<int, int>> markedToFirstRow = {{-1, 0}, {2, 0}, {7, 0}, {8, 5}, {9, 6}};
    for (const auto &[marked, firstRow] : markedToFirstRow) {
        ChoiceDialog dialog(request(12, marked), nullptr);
        EXPECT_EQ(dialog.firstVisibleRow(), firstRow) << "marked " << marked;
    }
}

TEST(ToastQueue, TwoToastsInARowEachStayAboutASecond)
{
    ToastQueue toasts;
    QElapsedTimer clock;
    clock.start();
    toasts.show(QStringLiteral("first"));
    toasts.show(QStringLiteral("second"));
    EXPECT_EQ(toasts.current(), QStringLiteral("first"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.current() != QStringLiteral("first"); }, 3000));
    // Restarting returns the time so far and begins the second toast's measurement in the same
    // step.
    const qint64 firstShown = clock.restart();
    EXPECT_EQ(toasts.current(), QStringLiteral("second"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.current().isEmpty(); }, 3000));
    const qint64 secondShown = clock.elapsed();
    // The bounds are wide on both sides of a second because real timers and a busy machine add
    // delay.
    for (const qint64 shown : {firstShown, secondShown}) {
        EXPECT_GE(shown, 800);
        EXPECT_LE(shown, 1600);
    }
}

} // namespace
