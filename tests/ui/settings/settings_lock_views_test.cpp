// The views of the PIN change and of the ticked-rows dialogs in a real window: real
// keys and clicks reach the contents, and the views show what the contents hold.
#include "ui/qml_test_window.h"
#include "ui/test_app_shell.h"

#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/settings/multi_choice_list.h"
#include "ui/settings/setting_lock_widget.h"

#include <QDir>
#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

// Two fixed rows; "OK" records the ids.
class TwoRows : public MultiChoiceList {
public:
    explicit TwoRows(const AppStrings &strings)
        : MultiChoiceList(
            strings, {{QStringLiteral("a"), QStringLiteral("Alpha")}, {QStringLiteral("b"), QStringLiteral("Beta")}},
            {})
    {
    }
    // Stays empty until "OK" is pressed, and then holds the ids of the ticked rows, not their
    // labels.
    QStringList accepted;

protected:
    void accept(const QStringList &chosenIds) override { accepted = chosenIds; }
};

// Loads a view by its QML type name, gives it a C++ content object and drives it through the
// window. The contents are locals of the tests, so they are gone before the window is.
struct SettingsLockViews : ::testing::Test {
    MyApp *app = testAppShell();
    QmlTestWindow view;

    // The view in the alert frame the dialog host draws, 1280 x 720.
    QQuickItem *show(const char *viewType, const DialogHost::PanelFrame &frame, QObject *content)
    {
        // The title is pasted between quotes as it stands, so it must hold no double quote or
        // backslash.
        const QByteArray qml = "import QtQuick\nimport Norvel\nWindow {\n width: 1280; height: 720; visible: true\n"
                               " color: AppColors.base\n AlertDialog {\n  anchors.fill: parent; focus: true\n"
                               "  title: \""
                               + frame.title.toUtf8() + "\"\n  dialogWidth: " + QByteArray::number(frame.size.width())
                               + "; dialogHeight: " + QByteArray::number(frame.size.height()) + "\n  " + viewType
                               + " { objectName: \"view\"; anchors.fill: parent; focus: true }\n }\n}\n";
        view.load(qml.constData());
        QQuickItem *item = view.find("view");
        // The view is created before it has its content, so its bindings must cope without one at
        // first. If the view is not found, null is returned and the callers' ASSERT stops the
        // test.
        if (item)
            item->setProperty("content", QVariant::fromValue(content));
        // Lets the event loop run so that bindings and layout settle before keys or clicks arrive.
        QTest::qWait(50);
        return item;
    }
    // Any QML warning fails the test, even when all its own checks passed.
    void TearDown() override { EXPECT_TRUE(view.warnings().isEmpty()) << qPrintable(view.warnings().join(u'\n')); }
};

TEST_F(SettingsLockViews, PinChangeTakesTypedKeysAndMarksTheFailingFieldsRed)
{
    ASSERT_TRUE(app);
    app->services().get<StorageRepository>().saveCoreData(StorageKeys::lockCode, QString());
    SettingLockWidget widget(*app);
    ASSERT_TRUE(show("SettingLockWidgetView", SettingLockWidget::frame(app->strings()), &widget));
    // Keys go to the item with active focus, so typing any earlier could miss the field.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.find("lockCurrentField")->hasActiveFocus(); }, 2000));
    // Six characters are typed to show the cut to four, which leaves the correct current PIN.
    // Return, Down and Tab then each move one stop onward, ending on "OK".
    view.type("739155");
    view.press(Qt::Key_Return);
    view.type("12");
    view.press(Qt::Key_Down);
    view.type("21");
    view.press(Qt::Key_Tab);
    EXPECT_TRUE(view.find("lockOk")->hasActiveFocus());
    view.press(Qt::Key_Return);

    EXPECT_EQ(widget.currentText(), "7391") << "four characters at most";
    EXPECT_EQ(widget.newText(), "12");
    EXPECT_EQ(widget.confirmText(), "21");
    // The current PIN passed its check, so its field stays valid. "12" against "21" is a mismatch
    // between the other two, and both are marked.
    EXPECT_TRUE(view.find("lockCurrentField")->property("valid").toBool());
    EXPECT_FALSE(view.find("lockNewField")->property("valid").toBool());
    EXPECT_FALSE(view.find("lockConfirmField")->property("valid").toBool());
    EXPECT_EQ(view.find("lockMessage")->property("text").toString(), "Password does not match");

    // The picture of the dialog, when asked for: NORVEL_SHOT_DIR=docs/screenshots.
    const QString shots = qEnvironmentVariable("NORVEL_SHOT_DIR");
    // A relative folder is taken from the working directory. It has to exist already, since save()
    // does not create it and the test would fail.
    if (!shots.isEmpty()) {
        EXPECT_TRUE(view.window()->grabWindow().save(QDir(shots).filePath(QStringLiteral("pin-change.png"))));
    }
}

TEST_F(SettingsLockViews, CheckListClicksToggleRowsAndTheMiddleButtonFollows)
{
    ASSERT_TRUE(app);
    TwoRows rows(app->strings());
    // show() uses only the title and size of this frame; the view itself is chosen by the type
    // name.
    ASSERT_TRUE(show("MultiChoiceListView",
                     {QStringLiteral("Rows"), QSize(600, 530), QStringLiteral("settings/MultiChoiceListView.qml")},
                     &rows));
    QQuickItem *middle = view.find("checkListMiddle");
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->property("title").toString(), "Select All");
    view.click(middle);
    EXPECT_EQ(rows.checkedRows(), QList<bool>({true, true}));
    EXPECT_EQ(middle->property("title").toString(), "Deselect All");
    // Down moves from Alpha to Beta and Space unticks it. One unticked row is enough to bring
    // "Select All" back.
    view.press(Qt::Key_Down);
    view.press(Qt::Key_Space);
    EXPECT_EQ(rows.checkedRows(), QList<bool>({true, false}));
    EXPECT_EQ(middle->property("title").toString(), "Select All");
    // "OK" is looked up by its English title among the siblings of the middle button, so it must
    // stay under the same parent.
    QQuickItem *ok = nullptr;
    for (QQuickItem *item : middle->parentItem()->childItems())
        if (item->property("title").toString() == u"OK")
            ok = item;
    ASSERT_TRUE(ok);
    view.click(ok);
    EXPECT_EQ(rows.accepted, QStringList({"a"}));
}

} // namespace
