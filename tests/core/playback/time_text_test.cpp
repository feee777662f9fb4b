// Playback times as text: elapsed and remaining times, and programme clock times.
#include "repositories/util_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The function is static, so no storage is needed. The rows sit on both sides of each step: 3599
// is still 59 : 59, 3600 gains an hours field, and 3725 is 3600 + 2 * 60 + 5. Hours do not wrap
// into days.
TEST(TimeText, SecondsAsMinutesOrHours)
{
    const struct {
        qint64 seconds;
        const char *text;
    } cases[] = {
        {0, "00 : 00"},         {59, "00 : 59"},        {60, "01 : 00"},           {3599, "59 : 59"},
        {3600, "01 : 00 : 00"}, {3725, "01 : 02 : 05"}, {360000, "100 : 00 : 00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UtilRepository::getTimeStrFromSeconds(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(TimeText, ProgrammeTimeFollowsTheStoredClockFormat)
{
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    // Initialisation is a coroutine, so block until it has ended before settings are saved.
    QCoro::waitFor(storage.initCoreStorage());
    UtilRepository util{storage};
    // Built from local time, so the expected clock texts do not depend on the machine's time zone.
    const QString evening = QString::number(QDateTime(QDate(2024, 6, 1), QTime(21, 30)).toSecsSinceEpoch());
    const QString morning = QString::number(QDateTime(QDate(2024, 6, 1), QTime(9, 5)).toSecsSinceEpoch());
    const struct {
        const char *stored;
        const char *evening, *morning;
    } cases[] = {
        {"", "09:30 PM", "09:05 AM"},
        {"12-hour", "09:30 PM", "09:05 AM"},
        {"24-hour", "21:30", "09:05"},
        {"24", "09:30 PM", "09:05 AM"},
    };
    for (const auto &c : cases) {
        // One util object serves all rows, so a newly saved format must show in the next call. The
        // text "24" is not recognised and gives AM/PM like an empty one.
        storage.saveCoreData(StorageKeys::timeFormat, QString::fromLatin1(c.stored));
        EXPECT_EQ(util.getProgramTime(evening), QString::fromLatin1(c.evening)) << c.stored;
        EXPECT_EQ(util.getProgramTime(morning), QString::fromLatin1(c.morning)) << c.stored;
    }
    EXPECT_EQ(util.getProgramTime(QStringLiteral("soon")), QString());
}

} // namespace
