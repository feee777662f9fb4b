// The parental PIN prompt: the right PIN runs the action once, a wrong one empties
// the field and stays, Escape and Cancel run nothing; the PIN is the stored one or
// the DEFAULT_LOCK_CODE setting; too many wrong ones make it refuse and count down.
#include "ui/test_app_shell.h"

#include "repositories/util_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/dialogs/pin_code_widget.h"
#include "ui/focus/physical_key.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A prompt over the app's store, with no misses counted yet; `clock` stands in for the
// wall clock when given, so a countdown does not hang on the machine's load.
std::unique_ptr<PinCodeWidget> newPrompt(StorageRepository &storage, std::function<void()> onUnlocked,
                                         PinAttempts::Clock clock = {})
{
    return std::make_unique<PinCodeWidget>(PinAttempts(storage, std::move(clock)), QStringLiteral("1234"),
                                           QStringLiteral("wait %1"), std::move(onUnlocked));
}

struct PinCodeWidgetTest : ::testing::Test {
    MyApp *app = testAppShell();
    StorageRepository &storage = app->services().get<StorageRepository>();

    void SetUp() override { clearMisses(); }
    void TearDown() override { clearMisses(); }
    void clearMisses()
    {
        storage.saveCoreData(StorageKeys::lockMisses, QString());
        storage.saveCoreData(StorageKeys::lockRefusedUntil, QString());
    }
};

TEST_F(PinCodeWidgetTest, RightWrongAndCancelled)
{
    int unlocked = 0;
    auto owned = newPrompt(storage, [&] { ++unlocked; });
    PinCodeWidget &prompt = *owned;
    int closed = 0;
    QObject::connect(&prompt, &PinCodeWidget::closed, [&] { ++closed; });
    prompt.setText(QStringLiteral("9999"));
    prompt.handleKey(PhysicalKey::Enter);
    EXPECT_TRUE(prompt.wrong());
    EXPECT_TRUE(prompt.text().isEmpty()) << "a wrong PIN empties the field";
    EXPECT_EQ(closed, 0);
    prompt.setText(QStringLiteral("1234"));
    prompt.checkPin();
    prompt.checkPin();
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(closed, 1);

    for (const auto &close :
         {std::function<void(PinCodeWidget &)>([](PinCodeWidget &p) { p.cancel(); }),
          std::function<void(PinCodeWidget &)>([](PinCodeWidget &p) { p.handleKey(PhysicalKey::Escape); })}) {
        int ran = 0;
        auto other = newPrompt(storage, [&] { ++ran; });
        other->setText(QStringLiteral("1234"));
        close(*other);
        other->checkPin();
        EXPECT_EQ(ran, 0) << "closed without the action";
    }
}

TEST_F(PinCodeWidgetTest, TheDialogHostAsksForTheStoredOrTheDefaultPin)
{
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
    storage.saveCoreData(StorageKeys::lockCode, QString());
}

TEST_F(PinCodeWidgetTest, TheFifthWrongPinRefusesAndShowsTheWait)
{
    int unlocked = 0;
    qint64 nowMs = 1'800'000'000'000;
    const PinAttempts::Clock clock = [&] { return nowMs; };
    auto owned = newPrompt(
        storage, [&] { ++unlocked; }, clock);
    for (int i = 0; i < PinAttempts::kFreeMisses; ++i) {
        owned->setText(QStringLiteral("0000"));
        owned->checkPin();
    }
    EXPECT_EQ(owned->secondsLeft(), PinAttempts::kFirstWaitSeconds);
    EXPECT_EQ(owned->message(), QStringLiteral("wait 00 : 30"));
    owned->setText(QStringLiteral("1234"));
    owned->checkPin();
    EXPECT_EQ(unlocked, 0) << "the right PIN is refused while the wait runs";
    nowMs += 1000;
    // The prompt's own ticking shows it; bounded so a stopped countdown fails.
    for (int waited = 0; owned->message() != QStringLiteral("wait 00 : 29") && waited < 3000; waited += 50)
        QTest::qWait(50);
    EXPECT_EQ(owned->message(), QStringLiteral("wait 00 : 29")) << "counts down";

    auto reopened = newPrompt(storage, {}, clock);
    EXPECT_EQ(reopened->message(), QStringLiteral("wait 00 : 29")) << "a new prompt shows the wait at once";
}

} // namespace
