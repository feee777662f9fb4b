/*
 * Tests the drawn dialogs: a real window loads the QML dialog layer, the app's dialog host is told
 * to show something, and key and mouse events go to the window. Results are read from items found
 * by object name, from the host's state and from the callbacks. The fixture puts a focusable
 * screen item under the layer, so tests can check that keys stay with an open dialog and return to
 * the screen afterwards. Showing and closing take time, so most steps wait for a condition before
 * going on. Stored settings are reset by the tests that depend on them.
 */
#include "ui/qml_test_window.h"
#include "ui/test_app_shell.h"

#include "repositories/player_repository.h"
#include "runtime/service_registry.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/settings/setting_subtitle_widget.h"
#include "ui/settings/setting_time_widget.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlError>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A window with one focusable screen item under the dialog layer, as the app has it.
class DialogLayerView : public ::testing::Test {
protected:
    // Each test starts from a loaded window whose screen item holds the focus. The assertions stop
    // a test early if that does not hold, since the later focus checks would mean nothing.
    void SetUp() override
    {
        m_app = testAppShell();
        ASSERT_NE(m_app, nullptr);
        m_view.load(R"(
import QtQuick
import Norvel
Window {
    width: 1280
    height: 720
    visible: true
    Item { objectName: "screen"; anchors.fill: parent; focus: true; property int enters: 0; Keys.onReturnPressed: enters++ }
    DialogLayer { anchors.fill: parent }
}
)");
        ASSERT_TRUE(m_view.window());
        // QML must draw the app's own dialog host, not an instance of its own.
        ASSERT_EQ(m_view.engine().singletonInstance<DialogHost *>(qmlTypeId("Norvel", 1, 0, "Dialogs")),
                  &m_app->dialogs());
        ASSERT_EQ(screenItem(), m_view.window()->activeFocusItem());
    }

    // A QML warning collected during a test fails it, even if each of its own checks passed.
    void TearDown() override { EXPECT_TRUE(m_view.warnings().isEmpty()) << qPrintable(m_view.warnings().join(u'\n')); }

    QQuickItem *find(const char *name) const { return m_view.find(name); }
    QQuickItem *screenItem() const { return find("screen"); }
    // The message item may not exist while no dialog is up, so a missing item counts as not shown.
    bool yesNoShown() const
    {
        QQuickItem *message = find("yesNoMessage");
        return message && message->isVisible();
    }

    MyApp *m_app = nullptr;
    QmlTestWindow m_view;
};

// The keys are sent in order to the window, not to the dialog, so the focus decides who gets them.
struct KeyCase {
    const char *name;
    std::vector<Qt::Key> keys;
    bool yesRan;
};

TEST_F(DialogLayerView, YesNoDialogAnswersRealKeysAndGivesTheFocusBack)
{
    const std::vector<KeyCase> cases = {
        {"Enter at once", {Qt::Key_Return}, true},
        {"Escape then Enter", {Qt::Key_Escape, Qt::Key_Return}, false},
        {"Up then Enter", {Qt::Key_Up, Qt::Key_Return}, false},
        {"Down then Enter", {Qt::Key_Down, Qt::Key_Return}, false},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        bool yesRan = false;
        // No button label is given here, so the button must fall back to "Yes".
        m_app->dialogs().showYesNoAlertDialog([&] { yesRan = true; }, QStringLiteral("Clear the history?"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return yesNoShown(); }, 3000));
        EXPECT_EQ(find("yesNoMessage")->property("text").toString(), QStringLiteral("Clear the history?"));
        EXPECT_EQ(find("yesNoYes")->property("title").toString(), QStringLiteral("Yes"));
        // Where the first key already closes the dialog, the Return after it must not run the
        // action.
        for (Qt::Key key : c.keys)
            QTest::keyClick(m_view.window(), key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !yesNoShown(); }, 3000));
        EXPECT_EQ(m_app->dialogs().yesNo(), nullptr);
        EXPECT_EQ(yesRan, c.yesRan);
        // Keys reach the screen again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_view.window()->activeFocusItem() == screenItem(); }, 1000));
    }
}

TEST_F(DialogLayerView, ClickingTheYesButtonRunsTheAction)
{
    bool yesRan = false;
    m_app->dialogs().showYesNoAlertDialog([&] { yesRan = true; }, QStringLiteral("Exit?"), QStringLiteral("Exit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return yesNoShown(); }, 3000));
    QQuickItem *yes = find("yesNoYes");
    // Mouse events take window coordinates, so the button's centre is mapped out of the item's
    // own.
    const QPointF centre = yes->mapToScene(QPointF(yes->width() / 2, yes->height() / 2));
    QTest::mouseMove(m_view.window(), centre.toPoint());
    QTest::mouseClick(m_view.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return yesRan; }, 3000));
    EXPECT_FALSE(yesNoShown());
}

TEST_F(DialogLayerView, TwoToastsShowOneAfterTheOther)
{
    QElapsedTimer clock;
    clock.start();
    m_app->dialogs().showToast(QStringLiteral("Copied"));
    m_app->dialogs().showToast(QStringLiteral("Saved"));
    // Gives an empty string when no toast is drawn, which lets one function serve for waiting on a
    // text and on its end.
    const auto toastText = [&] {
        QQuickItem *box = find("toastBox");
        return box && box->isVisible() ? find("toastText")->property("text").toString() : QString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return toastText() == QStringLiteral("Copied"); }, 1000));
    // Waits for the first text to go, not for the second to come, so the check below also catches
    // a gap or a wrong toast in between.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toastText() != QStringLiteral("Copied"); }, 3000));
    // Restarting hands back the first toast's time and starts the second's.
    EXPECT_GE(clock.restart(), 800);
    EXPECT_EQ(toastText(), QStringLiteral("Saved"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toastText().isEmpty(); }, 3000));
    EXPECT_GE(clock.elapsed(), 800);
}

TEST_F(DialogLayerView, AToastsActionTakesEnterOrAClickWhileItShows)
{
    // As the app has it: the toasts see the window's keys first.
    m_view.window()->installEventFilter(m_app->dialogs().toasts());
    // The screen counts the Returns that reach it, which shows whether the toast kept a key to
    // itself.
    const auto screenEnters = [&] { return screenItem()->property("enters").toInt(); };
    const auto actionShown = [&] {
        QQuickItem *action = find("toastAction");
        return action && action->isVisible();
    };
    struct Case {
        const char *name;
        bool byKey;
    };
    // The same toast is acted on in both ways, and what follows must be the same.
    for (const Case c : {Case{"Enter", true}, Case{"a click", false}}) {
        SCOPED_TRACE(c.name);
        int watched = 0;
        m_app->dialogs().toasts()->show(QStringLiteral("News starts at 20:00 on One"), QStringLiteral("Watch"),
                                        [&] { ++watched; });
        ASSERT_TRUE(QTest::qWaitFor(actionShown, 3000));
        QQuickItem *action = find("toastAction");
        // Asks for what a screen reader would be told: the action must have its label as its name
        // and be announced as a button.
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(action);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Watch"));
        EXPECT_EQ(button->role(), QAccessible::Button);
        if (c.byKey) {
            QTest::keyClick(m_view.window(), Qt::Key_Return);
        } else {
            const QPoint centre = action->mapToScene(QPointF(action->width() / 2, action->height() / 2)).toPoint();
            QTest::mouseMove(m_view.window(), centre);
            QTest::mouseClick(m_view.window(), Qt::LeftButton, Qt::NoModifier, centre);
        }
        // Checked without a wait, so the action has to run while the key or click is being
        // handled.
        EXPECT_EQ(watched, 1);
        EXPECT_EQ(screenEnters(), 0) << "the toast's Enter is not the screen's too";
        EXPECT_TRUE(QTest::qWaitFor([&] { return !actionShown(); }, 1000)) << "the toast goes once acted on";
        // Enter is the screen's again.
        QTest::keyClick(m_view.window(), Qt::Key_Return);
        EXPECT_EQ(watched, 1);
        EXPECT_EQ(screenEnters(), 1);
        // Back to zero, so the second pass can expect exactly one Return again.
        screenItem()->setProperty("enters", 0);
    }
    // A toast without an action leaves Enter to the screen.
    m_app->dialogs().toasts()->show(QStringLiteral("Saved"));
    // Sent while the toast has only just been shown: having a text alone must not make it take the
    // key.
    QTest::keyClick(m_view.window(), Qt::Key_Return);
    EXPECT_EQ(screenEnters(), 1);
    m_view.window()->removeEventFilter(m_app->dialogs().toasts());
}

TEST_F(DialogLayerView, ChoiceDialogOpensScrolledToTheMarkedRowAndReportsOk)
{
    ChoiceDialogRequest request;
    request.title = QStringLiteral("Subtitle Track");
    for (int i = 0; i < 20; ++i)
        request.rows << QStringLiteral("TRACK %1").arg(i);
    // Row 9 is deep enough in the list of 20 to need scrolling, so the first visible row should
    // become 9 - 3 = 6.
    request.markedIndex = 9;
    request.height = 600;
    request.background = QColor(0x14, 0x13, 0x1A);
    std::optional<int> chosen;
    m_app->dialogs().showChoiceDialog(request, [&](int row) { chosen = row; });

    QQuickItem *list = nullptr;
    // The condition also stores the item, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (list = find("choiceList")) && list->isVisible(); }, 3000));
    // Three rows stand above the marked one once the opening scroll is over.
    const auto topRow = [&] {
        // Asks the list which row lies at its upper edge, in content coordinates. The extra pixel
        // puts the point inside a row and not on its border, and -1 is left if the call gives no
        // row.
        int row = -1;
        QMetaObject::invokeMethod(list, "indexAt", Q_RETURN_ARG(int, row), Q_ARG(qreal, 10.0),
                                  Q_ARG(qreal, list->property("contentY").toReal() + 1));
        return row;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return topRow() == 6; }, 2000)) << topRow();

    // The highlight starts on the marked row 9, so one Up and Return mark row 8. The dialog stays
    // open until OK, which is why the mark can still be read from it.
    QTest::keyClick(m_view.window(), Qt::Key_Up);
    QTest::keyClick(m_view.window(), Qt::Key_Return);
    EXPECT_EQ(m_app->dialogs().choice()->marked(), 8);
    QQuickItem *ok = find("choiceOk");
    const QPointF centre = ok->mapToScene(QPointF(ok->width() / 2, ok->height() / 2));
    QTest::mouseClick(m_view.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return chosen.has_value(); }, 3000));
    EXPECT_EQ(chosen, 8);
    EXPECT_EQ(m_app->dialogs().choice(), nullptr);
}

// This view has no answer but its button: closing it and calling back both come from the click.
TEST_F(DialogLayerView, NoConnectionReloadButtonClosesTheViewAndReloads)
{
    bool reloaded = false;
    m_app->dialogs().showNoConnectAlert([&] { reloaded = true; });
    QQuickItem *reload = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (reload = find("noConnectReload")) && reload->isVisible(); }, 3000));
    EXPECT_EQ(reload->property("title").toString(), QStringLiteral("RELOAD"));
    // Keys stay with the view: Escape does not close it.
    QTest::keyClick(m_view.window(), Qt::Key_Escape);
    EXPECT_TRUE(m_app->dialogs().noConnectVisible());
    const QPointF centre = reload->mapToScene(QPointF(reload->width() / 2, reload->height() / 2));
    QTest::mouseClick(m_view.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    EXPECT_TRUE(QTest::qWaitFor([&] { return reloaded; }, 3000));
    EXPECT_FALSE(m_app->dialogs().noConnectVisible());
}

TEST_F(DialogLayerView, PinPromptTakesTypedDigitsWrongThenRight)
{
    // The prompt compares against the stored code, so it has to be in place before the digits are
    // entered.
    m_app->services().get<StorageRepository>().saveCoreData(StorageKeys::lockCode, QStringLiteral("2580"));
    int unlocked = 0;
    m_app->dialogs().showLockAlert([&] { ++unlocked; });
    QQuickItem *field = nullptr;
    // Waits for the focus and not just for the field to appear, because digits typed earlier would
    // go elsewhere.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (field = find("pinField")) && field->hasActiveFocus(); }, 3000));
    EXPECT_EQ(find("pinTitle")->property("text").toString(), QStringLiteral("PARENTAL CONTROL"));
    const auto wrongLine = [&] { return find("pinWrongLine")->property("text").toString(); };
    EXPECT_TRUE(wrongLine().isEmpty());

    m_view.type("1111");
    QTest::keyClick(m_view.window(), Qt::Key_Return);
    EXPECT_EQ(unlocked, 0);
    ASSERT_NE(m_app->dialogs().pin(), nullptr) << "a wrong PIN keeps the prompt";
    EXPECT_EQ(wrongLine(), QStringLiteral("Please Introduce Correct PIN"));
    // The field must be emptied after a wrong PIN. Otherwise the next four digits would follow the
    // old ones and give 11112580.
    EXPECT_TRUE(field->property("text").toString().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 1000)) << "typing goes on in the field";

    m_view.type("2580");
    QTest::keyClick(m_view.window(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return unlocked == 1; }, 3000));
    EXPECT_EQ(m_app->dialogs().pin(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_view.window()->activeFocusItem() == screenItem(); }, 1000));
    // Clears the code again so that it does not stay in the storage after this test.
    m_app->services().get<StorageRepository>().saveCoreData(StorageKeys::lockCode, QString());
}

TEST_F(DialogLayerView, SettingsPanelTakesTheKeysAndClosesOnEscapeOrAClickOutside)
{
    StorageRepository &storage = m_app->services().get<StorageRepository>();
    // Starts from no stored format, so that any value found after closing would have been written
    // by the panel.
    storage.saveCoreData(StorageKeys::timeFormat, QString());
    const DialogHost::PanelFrame frame{QStringLiteral("Time Format"), QSize(600, 330),
                                       QStringLiteral("settings/SingleChoiceListView.qml")};
    // Both passes change the choice first and then leave, once by Escape and once by a click
    // outside.
    for (const bool byClick : {false, true}) {
        m_app->dialogs().showPanel(new SettingTimeWidget(storage, m_app->strings()), frame);
        QQuickItem *box = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (box = find("alertBox")) && box->isVisible(); }, 3000));
        EXPECT_EQ(box->width(), 600);
        // Down moves to the second choice and Return checks it, which the panel reports as 24-hour
        // while it is still open.
        QTest::keyClick(m_view.window(), Qt::Key_Down);
        QTest::keyClick(m_view.window(), Qt::Key_Return);
        ASSERT_TRUE(m_app->dialogs().panel());
        EXPECT_EQ(m_app->dialogs().panel()->reportState().value("checkedValue").toString(), "24-hour");
        if (byClick)
            QTest::mouseClick(m_view.window(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 700));
        else
            QTest::keyClick(m_view.window(), Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_app->dialogs().panel(); }, 2000)) << byClick;
        // The checked value was only held by the panel. Leaving in either way must drop it.
        EXPECT_EQ(storage.getCoreData(StorageKeys::timeFormat), "") << "closed without storing";
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_view.window()->activeFocusItem() == screenItem(); }, 1000));
    }
}

TEST_F(DialogLayerView, SubtitleSwatchOpensTheWheelWhosePicksApplyAtOnce)
{
    StorageRepository &storage = m_app->services().get<StorageRepository>();
    // Cleared first, so the check at the end can tell that closing the panel stored nothing.
    storage.saveCoreData(StorageKeys::subtitleColor, QString());
    auto *subtitle = new SettingSubtitleWidget(m_app->services().get<PlayerRepository>(), storage);
    m_app->dialogs().showPanel(subtitle, {QStringLiteral("Subtitle Settings"), QSize(600, 600),
                                          QStringLiteral("settings/SettingSubtitleWidgetView.qml")});
    QQuickItem *preview = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (preview = find("subtitlePreview")) && preview->isVisible(); }, 3000));
    // Opens the colour picker through the widget's own method, without a click on the swatch.
    subtitle->pick(QStringLiteral("color"));
    QQuickItem *wheel = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (wheel = find("colorWheel")) && wheel->isVisible(); }, 3000));
    // The rim at the right is red at full saturation.
    const QPointF rim = wheel->mapToScene(QPointF(wheel->width() - 3, wheel->height() / 2));
    QTest::mouseClick(m_view.window(), Qt::LeftButton, Qt::NoModifier, rim.toPoint());
    // The limits leave room for a point slightly inside the rim, where the colour is not quite
    // pure red.
    EXPECT_TRUE(QTest::qWaitFor([&] { return subtitle->color().red() > 240 && subtitle->color().green() < 40; }, 2000))
        << subtitle->color().name().toStdString();
    EXPECT_EQ(subtitle->picking(), "color") << "the picker stays until its own buttons close it";
    // An empty name closes the picker, and the panel is then closed separately.
    subtitle->pick(QString());
    m_app->dialogs().closePanel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !find("alertBox"); }, 2000));
    // The picked colour was applied to the widget only. Closing the panel without saving leaves
    // the storage as it was.
    EXPECT_EQ(storage.getCoreData(StorageKeys::subtitleColor), "");
}

} // namespace

namespace {

// The message of a playlist that could not be loaded, drawn: why and where (without
// the credentials), real keys, and the keys back on the page when the item that had
// them went while the message was up (a list rebuilt under it).
TEST(LoadFailureView, SaysWhyAndWhereAnswersKeysAndGivesTheKeysBackToThePage)
{
    MyApp *app = testAppShell();
    ASSERT_NE(app, nullptr);
    QmlTestWindow view;
    // The page counts the keys that reach it, and its focus sits in a tile made by a Loader, which
    // can be taken away later. The layer gets the page as the place to send the focus when the
    // former item is gone.
    view.load(R"(
import QtQuick
import Norvel
Window {
    width: 1280
    height: 720
    visible: true
    FocusScope {
        id: page
        objectName: "page"
        property int keys: 0
        anchors.fill: parent
        focus: true
        Keys.onPressed: keys++
        Loader {
            objectName: "tiles"
            sourceComponent: Item { objectName: "tile"; focus: true }
            focus: true
        }
    }
    DialogLayer { anchors.fill: parent; fallbackFocus: page }
}
)");
    ASSERT_TRUE(view.window());
    // The tile must hold the focus before the message opens, or its removal later would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.find("tile") && view.find("tile")->hasActiveFocus(); }, 1000));

    int retried = 0;
    int changed = 0;
    // The address carries the credentials twice, before the host and in the query. The drawn one
    // must lose both and keep the host, port, path and the type parameter.
    const LoadFailure failure(LoadFailure::Kind::Refused,
                              QStringLiteral("http://me:pw@127.0.0.1:9/get.php?username=me&password=pw&type=m3u_plus"));
    app->dialogs().showLoadFailure(
        failure, [&] { ++retried; }, [&] { ++changed; });
    QQuickItem *reason = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (reason = view.find("loadFailureReason")) && reason->isVisible(); }, 3000));
    EXPECT_EQ(reason->property("text").toString(), app->strings().text("load_failed_refused"));
    EXPECT_EQ(view.find("loadFailureAddress")->property("text").toString(),
              QStringLiteral("http://127.0.0.1:9/get.php?type=m3u_plus"));
    // Retry is selected when the message opens, and Left moves the selection to the other button.
    EXPECT_TRUE(view.find("loadFailureRetry")->property("selected").toBool());
    view.press(Qt::Key_Left);
    EXPECT_TRUE(view.find("loadFailureChange")->property("selected").toBool());

    // Switching the Loader off destroys the tile, so the focus cannot go back to the item that had
    // it.
    view.find("tiles")->setProperty("active", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.find("tile"); }, 1000));
    // Escape closes the message and counts as choosing to change, not as a retry.
    view.press(Qt::Key_Escape);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(retried, 0);
    EXPECT_EQ(app->dialogs().loadFailure(), nullptr);
    view.press(Qt::Key_Down);
    // Exactly one: the Down just sent. The Left and Escape before it belonged to the message and
    // must not have been counted by the page.
    EXPECT_EQ(view.find("page")->property("keys").toInt(), 1) << "keys reach the page";

    // Shown a second time to try the other answer. Retry is selected again at the start, so Return
    // alone runs it and the count of changes stays at 1.
    app->dialogs().showLoadFailure(
        failure, [&] { ++retried; }, [&] { ++changed; });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (reason = view.find("loadFailureReason")) && reason->isVisible(); }, 3000));
    view.press(Qt::Key_Return);
    EXPECT_EQ(retried, 1);
    EXPECT_EQ(changed, 1);
    // This test does not use the fixture, so it has to check for QML warnings itself.
    EXPECT_TRUE(view.warnings().isEmpty()) << qPrintable(view.warnings().join(u'\n'));
}

} // namespace
