// The catch-up guide by day: days in order of first appearance, the programme on air
// listed under today as well as under the day it started, and another time zone.
#include "records/programme_days.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

ProgramModelPtr programme(const char *id, const char *start, const char *stop)
{
    auto made = std::make_shared<ProgramModel>();
    made->id = QString::fromLatin1(id);
    // Times in UTC, as the guide's epoch seconds.
    made->startTimestamp = QString::number(QDateTime::fromString(start, Qt::ISODate).toSecsSinceEpoch());
    made->stopTimestamp = QString::number(QDateTime::fromString(stop, Qt::ISODate).toSecsSinceEpoch());
    return made;
}

qint64 at(const char *time)
{
    return QDateTime::fromString(time, Qt::ISODate).toSecsSinceEpoch();
}

QStringList ids(const QList<ProgramModelPtr> &programmes)
{
    QStringList out;
    for (const auto &p : programmes)
        out << p->id;
    return out;
}

const QList<ProgramModelPtr> kGuide{
    programme("a", "2026-12-14T20:00:00Z", "2026-12-14T22:00:00Z"),
    programme("b", "2026-12-14T23:00:00Z", "2026-12-15T01:00:00Z"), // runs past midnight
    programme("c", "2026-12-15T01:00:00Z", "2026-12-15T03:00:00Z"),
    programme("d", "2026-12-13T10:00:00Z", "2026-12-13T11:00:00Z"), // an earlier day, listed last
};

TEST(ProgrammeDays, DaysInTheOrderTheGuideGivesThem)
{
    const QTimeZone utc = QTimeZone::utc();
    EXPECT_EQ(ProgrammeDays::daysOf(kGuide, utc), (QStringList{"2026-12-14", "2026-12-15", "2026-12-13"}));
}

TEST(ProgrammeDays, TheProgrammeOnAirIsUnderTodayAndUnderItsOwnDay)
{
    const QTimeZone utc = QTimeZone::utc();
    const qint64 now = at("2026-12-15T00:30:00Z");
    EXPECT_EQ(ids(ProgrammeDays::programmesOf(kGuide, "2026-12-15", now, utc)), (QStringList{"b", "c"}));
    EXPECT_EQ(ids(ProgrammeDays::programmesOf(kGuide, "2026-12-14", now, utc)), (QStringList{"a", "b"}));
    EXPECT_EQ(ProgrammeDays::openingDay(ProgrammeDays::daysOf(kGuide, utc), now, utc), 1);
}

TEST(ProgrammeDays, AGuideWithoutTodayOpensOnItsFirstDay)
{
    const QTimeZone utc = QTimeZone::utc();
    EXPECT_EQ(ProgrammeDays::openingDay(ProgrammeDays::daysOf(kGuide, utc), at("2027-01-01T12:00:00Z"), utc), 0);
}

TEST(ProgrammeDays, DaysFollowTheDevicesTimeZone)
{
    // In Tokyo (UTC+9) "a" starts on the 15th at 05:00, "d" on the 13th at 19:00.
    const QTimeZone tokyo(QByteArrayLiteral("Asia/Tokyo"));
    ASSERT_TRUE(tokyo.isValid());
    EXPECT_EQ(ProgrammeDays::daysOf(kGuide, tokyo), (QStringList{"2026-12-15", "2026-12-13"}));
    // Over New York's midnight (UTC-5) "b" starts on the 14th at 18:00.
    const QTimeZone newYork(QByteArrayLiteral("America/New_York"));
    EXPECT_EQ(ProgrammeDays::dayOf(kGuide[1]->startTimestamp.toLongLong(), newYork), QStringLiteral("2026-12-14"));
    EXPECT_EQ(ProgrammeDays::dayOf(kGuide[2]->startTimestamp.toLongLong(), newYork), QStringLiteral("2026-12-14"));
}

} // namespace
