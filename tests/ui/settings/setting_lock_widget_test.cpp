// The parental PIN change: the checks in order with the fields they mark, and the
// change kept only when the account service (our stand-in, on 127.0.0.1) took it.
#include "ui/test_app_shell.h"

#include "repositories/util_repository.h"
#include "runtime/app_config.h"
#include "runtime/service_registry.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/backend_fixture.h"
#include "ui/focus/physical_key.h"
#include "ui/settings/setting_lock_widget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fills the widget's fields, presses its keys and reads the outcome from its report, the toasts
// and the stored PIN. The tests change the shared AppConfig and the stored lock code, so the
// fixture saves the account fields when it is built and restores them in TearDown. Failed checks
// are answered within the key press, while an accepted form goes to the account service and has to
// be awaited through closeRequested.
struct SettingLockWidgetTest : ::testing::Test {
    MyApp *app = testAppShell();
    // The account fields a test points elsewhere, put back after it.
    const QString savedApiUrl = AppConfig::instance().apiBaseUrl;
    const QString savedMac = AppConfig::instance().macAddress;
    const QString savedKey = AppConfig::instance().deviceKey;

    void SetUp() override
    {
        ASSERT_TRUE(app);
        lockCode(QString());
    }
    void TearDown() override
    {
        // Done here and not at the end of a test, because a failed ASSERT leaves the test body
        // early but TearDown still runs.
        AppConfig &config = AppConfig::instance();
        config.apiBaseUrl = savedApiUrl;
        config.macAddress = savedMac;
        config.deviceKey = savedKey;
        lockCode(QString());
    }

    // Writes straight to storage, past the widget and the account service. A blank code makes
    // pin() return the default PIN, which the tests use as the current one.
    void lockCode(const QString &pin)
    {
        app->services().get<StorageRepository>().saveCoreData(StorageKeys::lockCode, pin);
    }
    QString pin() const { return app->services().get<UtilRepository>().getLockCode(); }
    // Reads a list of strings from the widget's report. A name the report lacks also gives an
    // empty list, so check the spelling when expecting none.
    static QStringList field(const SettingLockWidget &widget, const char *name)
    {
        QStringList values;
        for (const auto &value : widget.reportState().value(QLatin1String(name)).toArray())
            values << value.toString();
        return values;
    }
    // Fills the three fields and presses "OK" with the keys.
    static void enter(SettingLockWidget &widget, const QString &current, const QString &fresh, const QString &confirm)
    {
        widget.setCurrentText(current);
        widget.setNewText(fresh);
        widget.setConfirmText(confirm);
        // Focus must be on "OK" or before it: Tab stays on Cancel once there, and this loop would
        // not end.
        while (widget.focused() != SettingLockWidget::OkButton)
            widget.handleKeyboard(PhysicalKey::Tab);
        widget.handleKeyboard(PhysicalKey::Enter);
    }
};

TEST_F(SettingLockWidgetTest, ChecksStopAtTheFirstFailureAndMarkOnlyItsFields)
{
    // Each row gets one check further than the row before. In the second, the new PIN and its
    // confirmation agree, yet only "current" is marked because the wrong current PIN stops the
    // checks first.
    const struct {
        const char *current, *fresh, *confirm;
        QStringList invalid;
        const char *message;
    } cases[] = {
        {"", "", "", {"current"}, "Please enter your current password"},
        {"1111", "1234", "1234", {"current"}, "Current password does not match"},
        {"7391", "", "", {"new"}, "Please enter a new password"},
        {"7391", "1234", "", {"confirm"}, "Please confirm new password"},
        {"7391", "1234", "4321", {"new", "confirm"}, "Password does not match"},
    };
    SettingLockWidget widget(*app);
    QSignalSpy closed(&widget, &PanelContent::closeRequested);
    const ToastQueue &toasts = *app->dialogs().toasts();
    // Counts the toast on screen as well as those waiting. Starting from none, five failures leave
    // one shown and four pending, and 4 + 1 - 0 gives the 5 expected at the end. Nothing here runs
    // the event loop, so no toast times out in between.
    const int toastsBefore = toasts.pending() + (toasts.current().isEmpty() ? 0 : 1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        enter(widget, c.current, c.fresh, c.confirm);
        EXPECT_EQ(field(widget, "invalid"), c.invalid);
        EXPECT_EQ(widget.message(), c.message);
        EXPECT_EQ(widget.confirmText(), c.confirm) << "the fields keep their text";
        // The whole report is searched as text, so a PIN is found under whatever key it appears.
        const QByteArray report = QJsonDocument(widget.reportState()).toJson();
        EXPECT_FALSE(report.contains("7391") || report.contains("1234")) << "never a PIN in the report";
    }
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(pin(), "7391");
    // Every failure was toasted, one after another.
    EXPECT_EQ(toasts.pending() + 1 - toastsBefore, 5);
}

TEST_F(SettingLockWidgetTest, KeysWalkTheFieldsAndButtonsWithoutWrap)
{
    SettingLockWidget widget(*app);
    widget.setCurrentText(QStringLiteral("123456"));
    EXPECT_EQ(widget.currentText(), "1234") << "at most four characters";
    const struct {
        PhysicalKey::Key key;
        int focused;
    } steps[] = {
        {PhysicalKey::Up, SettingLockWidget::CurrentField},   {PhysicalKey::Enter, SettingLockWidget::NewField},
        {PhysicalKey::Down, SettingLockWidget::ConfirmField}, {PhysicalKey::Tab, SettingLockWidget::OkButton},
        {PhysicalKey::Down, SettingLockWidget::CancelButton}, {PhysicalKey::Tab, SettingLockWidget::CancelButton},
        {PhysicalKey::Up, SettingLockWidget::OkButton},
    };
    // Up on the first field and Tab on Cancel leave the focus where it is; Enter on a field moves
    // to the next one.
    for (const auto &step : steps) {
        widget.handleKeyboard(step.key);
        EXPECT_EQ(widget.focused(), step.focused);
    }
    QSignalSpy closed(&widget, &PanelContent::closeRequested);
    // The last step left the focus on "OK", so one Down is needed to reach Cancel.
    widget.handleKeyboard(PhysicalKey::Down);
    widget.handleKeyboard(PhysicalKey::Enter);
    EXPECT_EQ(closed.count(), 1) << "Enter on Cancel";
    EXPECT_EQ(pin(), "7391");
}

TEST_F(SettingLockWidgetTest, AChangeIsKeptOnlyWhenTheAccountServiceTookIt)
{
    BackendFixture backend;
    QString error;
    ASSERT_TRUE(backend.start(&error)) << error.toStdString();
    const auto account = backend.authenticate(QStringLiteral("lock-test-device"));
    ASSERT_TRUE(account);
    ASSERT_EQ(account->value("parent_synced").toString(), "0");
    AppConfig &config = AppConfig::instance();
    // The widget's request has to name the account just made, or the final parent_synced check
    // would look at another one.
    config.macAddress = account->value("mac_address").toString();
    config.deviceKey = account->value("device_key").toString();

    // The failing case must come first: it leaves the PIN unchanged, while the second replaces it
    // and the same current PIN would no longer match. An empty apiUrl selects the fixture's own
    // server.
    const struct {
        const char *apiUrl;
        const char *toast;
        const char *pinAfter;
    } cases[] = {
        {"http://127.0.0.1:1/api/", "Failed to change parent account password", "7391"},
        {"", "Parent password is changed successfully.", "2468"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.toast);
        config.apiBaseUrl = *c.apiUrl ? QString::fromLatin1(c.apiUrl) : backend.baseUrl() + "api/";
        SettingLockWidget widget(*app);
        QSignalSpy closed(&widget, &PanelContent::closeRequested);
        enter(widget, QStringLiteral("7391"), QStringLiteral("2468"), QStringLiteral("2468"));
        EXPECT_TRUE(app->dialogs().progressVisible());
        // wait() sees only signals emitted after it starts, so the widget must not close before
        // enter() returns.
        ASSERT_TRUE(closed.wait(10000));
        EXPECT_FALSE(app->dialogs().progressVisible());
        EXPECT_EQ(pin(), c.pinAfter);
        const ToastQueue &toasts = *app->dialogs().toasts();
        // Toasts take turns, so the expected one may be queued behind others. With two pending,
        // the limit is five times kShowMs.
        const int toastWait = ToastQueue::kShowMs * (toasts.pending() + 3);
        EXPECT_TRUE(QTest::qWaitFor([&] { return toasts.current() == c.toast; }, toastWait));
        EXPECT_TRUE(field(widget, "filled").isEmpty()) << "the fields are emptied";
    }
    // The service holds the new PIN's copy now.
    EXPECT_EQ(backend.authenticate(QStringLiteral("lock-test-device"))->value("parent_synced").toString(), "1");
}

} // namespace
