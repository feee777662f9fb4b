// The programme guide as read from a get_simple_data_table answer, at a fixed "now".
#include "core/records/record_test_support.h" // PrintTo for QString
#include "repositories/program_guide_reader.h"

#include <QDateTime>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Runs ProgramGuideReader over a fixed guide with a chosen current time and offset, so no result
// depends on the clock. This helper builds its instants from the same local date the guide text
// uses, which lets the table cases work in the machine's own time zone. The tests that need exact
// epoch seconds set a zone through LocalZone instead. Checks go from the choice of programmes,
// through their stamps, to answers without a usable guide and the parsing of single times.
qint64 local(int hour, int minute)
{
    return QDateTime(QDate(2024, 5, 1), QTime(hour, minute)).toSecsSinceEpoch();
}

// 09:00-10:00 with archive, 10:00-11:00 without, 11:00-12:00 with archive ("1" as text),
// then listings that are skipped alone: no times, a non-text description, no object.
const QByteArray kGuide = R"({"epg_listings":[
 {"id":"1","title":"QQ==","start":"2024-05-01 09:00:00","end":"2024-05-01 10:00:00","description":"","has_archive":1,
  "start_timestamp":"1","stop_timestamp":"2"},
 {"id":"2","title":"Qg==","start":"2024-05-01 10:00:00","end":"2024-05-01 11:00:00","description":"","has_archive":0},
 {"id":"3","title":"Qw==","start":"2024-05-01 11:00:00","end":"2024-05-01 12:00:00","description":"","has_archive":"1"},
 {"id":"4","title":"RA==","start":null,"end":"2024-05-01 12:00:00"},
 {"id":"5","title":"RQ==","start":"2024-05-01 12:00:00","end":"2024-05-01 13:00:00","description":5},
 7
]})";

// A guide without a list and one with an empty list both come out empty here, so callers check
// has_value() first.
QStringList ids(const ProgramGuide &guide)
{
    QStringList out;
    for (const ProgramModelPtr &program : guide.programs.value_or(QList<ProgramModelPtr>()))
        out << program->id;
    return out;
}

TEST(ContentRepositoryGuide, CurrentProgrammeOffsetAndArchiveOnly)
{
    const struct {
        const char *name;
        // Both bounds are exclusive. At exactly 10:00 programme 1 has just ended and programme 2
        // is only starting, so neither is current.
        qint64 now;
        // Seconds added to the listings, not to now. With -3600 the 11:00-12:00 programme counts
        // as 10:00-11:00 and so contains 10:30.
        qint64 offset;
        // Narrows the returned list only. The current programme is still picked from all listings,
        // which is why "2" can be current while the list holds just "1" and "3".
        bool isOnlyReply;
        QStringList programs;
        const char *current; // "" for none
    } cases[] = {
        {"on air at 10:30", local(10, 30), 0, false, {"1", "2", "3"}, "2"},
        {"strict: starting this second is not on air", local(10, 0), 0, false, {"1", "2", "3"}, ""},
        {"one hour behind: the 11:00 one is on air", local(10, 30), -3600, false, {"1", "2", "3"}, "3"},
        {"archive only, on air without archive", local(10, 30), 0, true, {"1", "3"}, "2"},
        {"nothing on air", local(14, 0), 0, false, {"1", "2", "3"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramGuide guide = ProgramGuideReader::read(kGuide, c.now, c.offset, c.isOnlyReply);
        ASSERT_TRUE(guide.programs.has_value());
        EXPECT_EQ(ids(guide), c.programs);
        // A null QString equals an empty one, so a guide without a current programme matches "".
        EXPECT_EQ(guide.currentProgram ? guide.currentProgram->id : QString(), QString::fromLatin1(c.current));
    }
}

TEST(ContentRepositoryGuide, StampsAreTheLocalReadingPlusTheOffset)
{
    const ProgramGuide guide = ProgramGuideReader::read(kGuide, local(10, 30), -3600, false);
    ASSERT_EQ(ids(guide), QStringList({"1", "2", "3"}));
    // The provider's own stamps are replaced.
    EXPECT_EQ(guide.programs->at(0)->startTimestamp, QString::number(local(9, 0) - 3600));
    // The guide text says 10:00 and the provider's stamp says "2"; the result is 10:00 local less
    // one hour, so it comes from the text and not from the stamp.
    EXPECT_EQ(guide.programs->at(0)->stopTimestamp, QString::number(local(10, 0) - 3600));
    EXPECT_TRUE(guide.programs->at(0)->hasArchive);
    // Titles stay Base64 for the screens to decode.
    EXPECT_EQ(guide.programs->at(0)->title, "QQ==");
}

TEST(ContentRepositoryGuide, AnswersWithoutListingsGiveNothing)
{
    for (const char *json : {R"({"epg_listings":null})", R"({"other":[]})", R"([{"id":"1"}])",
                             R"({"epg_listings":{"id":"1"}})", "<html>", ""}) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(ProgramGuideReader::read(json, local(10, 0), 0, false).isEmpty());
    }
    // An empty listings array is a valid answer: the list exists and holds nothing. The answers
    // above leave the guide itself empty, and callers can tell the two apart.
    const ProgramGuide empty = ProgramGuideReader::read(R"({"epg_listings":[]})", local(10, 0), 0, false);
    ASSERT_TRUE(empty.programs.has_value());
    EXPECT_TRUE(empty.programs->isEmpty());
}

// Local time in a zone of the test's choice, for as long as it lives.
class LocalZone {
public:
    // Both members are read before the body changes TZ. The flag is needed because qgetenv()
    // returns an empty array for an unset variable as well as for an empty one.
    explicit LocalZone(const char *zone) : m_old(qgetenv("TZ")), m_hadOld(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it read earlier until tzset() is called, so changing the
        // variable alone may have no effect.
        tzset();
    }
    // TZ belongs to the whole process, so it is put back, or removed if it was not set, before
    // other tests read local times.
    ~LocalZone()
    {
        if (m_hadOld)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_hadOld;
};

TEST(ContentRepositoryGuide, ProviderTimesReadAsLocalWallClock)
{
    {
        const LocalZone zone("Asia/Kolkata"); // UTC+05:30
        // 10:00 at UTC+05:30 is 04:30 UTC: midnight UTC is 1714521600, plus 16200 seconds gives
        // 1714537800.
        EXPECT_EQ(ProgramGuideReader::localSeconds(QStringLiteral("2024-05-01 10:00:00")), 1714537800);
    }
    {
        // The clocks jump from 02:00 to 03:00. Taking 02:30 with the winter offset of one hour
        // gives 01:30 UTC, which is 1711848600 and shows as 03:30 in summer time.
        const LocalZone zone("Europe/Berlin");
        // 02:30 does not exist on that night; it reads as 03:30 summer time.
        EXPECT_EQ(ProgramGuideReader::localSeconds(QStringLiteral("2024-03-31 02:30:00")), 1711848600);
    }
    // Only the full form with a space and seconds is read. A "T" separator, missing seconds, month
    // 13, empty text and a plain epoch number each give no value.
    for (const char *text : {"2024-05-01T10:00:00", "2024-05-01 10:00", "2024-13-01 10:00:00", "", "1714537800"})
        EXPECT_FALSE(ProgramGuideReader::localSeconds(QString::fromLatin1(text)).has_value()) << text;
}

} // namespace
