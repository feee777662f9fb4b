// The parental PIN prompt: the right PIN runs the action once, a wrong one empties
// the field and stays, Escape and Cancel run nothing; the PIN is the stored one or
// the DEFAULT_LOCK_CODE setting.
#include "test_app_shell.h"

#include "repositories/util_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/dialogs/pin_code_widget.h"
#include "ui/focus/physical_key.h"

#include <gtest/gtest.h>

namespace {

// Both tests type a PIN with setText, have it judged by checkPin or the Enter key, and count in
// by-reference lambdas what ran. The first builds the widget alone with a fixed PIN. The second
// goes through the shell's dialog host, where the stored lock code decides the PIN and pin() gives
// the prompt while it is open.
TEST(PinCodeWidget, RightWrongAndCancelled)
{
    int unlocked = 0;
    PinCodeWidget prompt(QStringLiteral("1234"), [&] { ++unlocked; });
    int closed = 0;
    QObject::connect(&prompt, &PinCodeWidget::closed, [&] { ++closed; });
    prompt.setText(QStringLiteral("9999"));
    prompt.handleKey(PhysicalKey::Enter);
    EXPECT_TRUE(prompt.wrong());
    EXPECT_TRUE(prompt.text().isEmpty()) << "a wrong PIN empties the field";
    EXPECT_EQ(closed, 0);
    prompt.setText(QStringLiteral("1234"));
    prompt.checkPin();
    // After the right PIN has closed the prompt, a second check must neither run the action nor
    // emit closed again: both counts stay at 1.
    prompt.checkPin();
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(closed, 1);

    // The right PIN is typed before closing, so nothing but the closed state can keep the later
    // checkPin from running the action.
    for (const auto &close :
         {std::function<void(PinCodeWidget &)>([](PinCodeWidget &p) { p.cancel(); }),
          std::function<void(PinCodeWidget &)>([](PinCodeWidget &p) { p.handleKey(PhysicalKey::Escape); })}) {
        int ran = 0;
        PinCodeWidget other(QStringLiteral("1234"), [&] { ++ran; });
        other.setText(QStringLiteral("1234"));
        close(other);
        other.checkPin();
        EXPECT_EQ(ran, 0) << "closed without the action";
    }
}

TEST(PinCodeWidget, TheDialogHostAsksForTheStoredOrTheDefaultPin)
{
    MyApp *app = testAppShell();
    ASSERT_TRUE(app);
    auto &storage = app->services().get<StorageRepository>();
    const struct {
        const char *stored;
        const char *pin;
    } cases[] = {{"", "7391"}, {"42", "42"}};
    for (auto c : cases) {
        storage.saveCoreData(StorageKeys::lockCode, QString::fromLatin1(c.stored));
        EXPECT_EQ(app->services().get<UtilRepository>().getLockCode(), QString::fromLatin1(c.pin));
        int unlocked = 0;
        app->dialogs().showLockAlert([&] { ++unlocked; });
        ASSERT_NE(app->dialogs().pin(), nullptr);
        app->dialogs().pin()->setText(QString::fromLatin1(c.pin));
        app->dialogs().pin()->checkPin();
        EXPECT_EQ(unlocked, 1);
        EXPECT_EQ(app->dialogs().pin(), nullptr) << "closed";
    }
    // The shell is shared with other tests, so the stored code goes back to empty.
    storage.saveCoreData(StorageKeys::lockCode, QString());
}

} // namespace
