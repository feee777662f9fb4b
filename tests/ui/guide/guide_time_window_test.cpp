// The guide's time window: half-hour marks of the local clock, across midnight and
// across both changes of daylight saving time, and a day jump that keeps the clock time.
#include "ui/guide/guide_time_window.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

const QTimeZone kBerlin("Europe/Berlin");

qint64 at(const char *isoWithOffset)
{
    return QDateTime::fromString(QString::fromLatin1(isoWithOffset), Qt::ISODate).toSecsSinceEpoch();
}

QStringList labelsOf(const GuideTimeWindow &window)
{
    QStringList labels;
    for (const auto &mark : window.marks())
        labels << mark.label;
    return labels;
}

TEST(GuideTimeWindow, StartsAtTheHalfHourMarkOfTheLocalClock)
{
    const struct {
        const char *time;
        const char *zone;
        const char *start;
    } cases[] = {
        {"2026-12-18T20:17:00+01:00", "Europe/Berlin", "2026-12-18T20:00:00+01:00"},
        {"2026-12-18T20:30:00+01:00", "Europe/Berlin", "2026-12-18T20:30:00+01:00"},
        {"2026-12-18T20:59:59+01:00", "Europe/Berlin", "2026-12-18T20:30:00+01:00"},
        // A zone a quarter of an hour off the hour: its own clock's marks.
        {"2026-12-18T20:50:00+05:45", "Asia/Kathmandu", "2026-12-18T20:30:00+05:45"},
        // The repeated hour of autumn: each pass of 02:10 floors to its own 02:00.
        {"2026-10-25T02:10:00+02:00", "Europe/Berlin", "2026-10-25T02:00:00+02:00"},
        {"2026-10-25T02:10:00+01:00", "Europe/Berlin", "2026-10-25T02:00:00+01:00"},
    };
    for (const auto &c : cases) {
        const QTimeZone zone(c.zone);
        EXPECT_EQ(GuideTimeWindow::halfHourFloor(at(c.time), zone), at(c.start)) << c.time << " " << c.zone;
    }
}

TEST(GuideTimeWindow, MarksRunAcrossMidnightIntoTheNextDay)
{
    const GuideTimeWindow window = GuideTimeWindow::around(at("2026-12-18T23:10:00+01:00"), kBerlin);
    EXPECT_EQ(labelsOf(window), (QStringList{"23:00", "23:30", "00:00", "00:30"}));
    EXPECT_EQ(window.stop() - window.start(), 2 * 3600);
    const GuideTimeWindow after = window.movedBy(2 * GuideTimeWindow::kHalfHour);
    EXPECT_EQ(labelsOf(after), (QStringList{"00:00", "00:30", "01:00", "01:30"}));
    EXPECT_NE(after.dayText(QStringLiteral("yyyy-MM-dd")), window.dayText(QStringLiteral("yyyy-MM-dd")))
        << "the date follows the window's start";
}

TEST(GuideTimeWindow, MarksFollowTheClockAcrossDaylightSavingChanges)
{
    // Spring: 02:00 does not exist; two real hours reach 04:00.
    const GuideTimeWindow spring = GuideTimeWindow::around(at("2026-03-29T01:00:00+01:00"), kBerlin);
    EXPECT_EQ(labelsOf(spring), (QStringList{"01:00", "01:30", "03:00", "03:30"}));
    // Autumn: 02:00 to 03:00 passes twice; every mark is half an hour of real time apart.
    const GuideTimeWindow autumn = GuideTimeWindow::around(at("2026-10-25T01:30:00+02:00"), kBerlin);
    EXPECT_EQ(labelsOf(autumn), (QStringList{"01:30", "02:00", "02:30", "02:00"}));
    const auto marks = autumn.marks();
    for (int i = 1; i < marks.size(); ++i)
        EXPECT_EQ(marks[i].at - marks[i - 1].at, GuideTimeWindow::kHalfHour);
    EXPECT_DOUBLE_EQ(autumn.fraction(marks[2].at), 0.5) << "widths are real time";
}

TEST(GuideTimeWindow, ADayJumpKeepsTheClockTimeOverShortAndLongDays)
{
    const struct {
        const char *from;
        int days;
        const char *to;
    } cases[] = {
        {"2026-03-28T20:00:00+01:00", 1, "2026-03-29T20:00:00+02:00"}, // a 23-hour day
        {"2026-03-29T20:00:00+02:00", -1, "2026-03-28T20:00:00+01:00"},
        {"2026-10-24T20:00:00+02:00", 1, "2026-10-25T20:00:00+01:00"}, // a 25-hour day
        {"2026-12-31T23:30:00+01:00", 1, "2027-01-01T23:30:00+01:00"},
        // 02:30 does not exist on the day of the spring change: the next clock time that does.
        {"2026-03-28T02:30:00+01:00", 1, "2026-03-29T03:30:00+02:00"},
    };
    for (const auto &c : cases) {
        const GuideTimeWindow window(at(c.from), kBerlin);
        EXPECT_EQ(window.movedDays(c.days).start(), GuideTimeWindow::halfHourFloor(at(c.to), kBerlin))
            << c.from << " " << c.days;
    }
}

} // namespace
