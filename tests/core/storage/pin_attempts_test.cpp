// The brake on guessing the PIN: the waits that misses in a row earn, refusal while one
// runs (even of the right PIN), the right PIN clearing the count, a restart keeping it,
// and a clock set back not stretching the wait.
#include "storage/pin_attempts.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Verdict = PinAttempts::Verdict;

TEST(PinAttempts, WaitsDoubleFromTheFifthMissUpToFifteenMinutes)
{
    const struct {
        int misses;
        int wait;
    } cases[] = {{0, 0}, {4, 0}, {5, 30}, {6, 60}, {7, 120}, {9, 480}, {10, 900}, {11, 900}, {40, 900}};
    for (auto c : cases)
        EXPECT_EQ(PinAttempts::waitAfter(c.misses), c.wait) << c.misses << " misses";
}

struct PinAttemptsTest : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<StorageRepository> storage = std::make_unique<StorageRepository>(dir.path());
    qint64 nowMs = 1'800'000'000'000;

    void SetUp() override { QCoro::waitFor(storage->initCoreStorage()); }
    PinAttempts attempts()
    {
        return PinAttempts(*storage, [this] { return nowMs; });
    }
    void restart()
    {
        storage.reset();
        storage = std::make_unique<StorageRepository>(dir.path());
        QCoro::waitFor(storage->initCoreStorage());
    }
};

TEST_F(PinAttemptsTest, FiveMissesRefuseEvenTheRightPinUntilTheWaitIsOver)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(attempts().check(QStringLiteral("0000"), QStringLiteral("7391")), Verdict::Wrong);
    EXPECT_EQ(attempts().secondsLeft(), 0) << "four misses cost nothing";
    EXPECT_EQ(attempts().check(QStringLiteral("0000"), QStringLiteral("7391")), Verdict::Wrong);
    EXPECT_EQ(attempts().secondsLeft(), 30);

    restart();
    EXPECT_EQ(attempts().secondsLeft(), 30) << "a restart keeps the wait";
    EXPECT_EQ(attempts().check(QStringLiteral("7391"), QStringLiteral("7391")), Verdict::Refused);
    EXPECT_EQ(attempts().misses(), 5) << "a refused check counts nothing";

    nowMs += 30'000;
    EXPECT_EQ(attempts().check(QStringLiteral("1111"), QStringLiteral("7391")), Verdict::Wrong);
    EXPECT_EQ(attempts().secondsLeft(), 60) << "each further miss doubles the wait";

    nowMs -= 3'600'000; // the clock set back an hour
    EXPECT_EQ(attempts().secondsLeft(), 60) << "never longer than the wait earned";

    nowMs += 3'600'000 + 60'000;
    EXPECT_EQ(attempts().check(QStringLiteral("7391"), QStringLiteral("7391")), Verdict::Right);
    EXPECT_EQ(attempts().misses(), 0);
    EXPECT_EQ(attempts().check(QStringLiteral("0000"), QStringLiteral("7391")), Verdict::Wrong);
    EXPECT_EQ(attempts().secondsLeft(), 0) << "the right PIN starts the count again";
}

} // namespace
