// The guide grid's source over a playlist's guide store on disk: windows of many rows,
// programme search, the guide's channel names, the user's choice of guide channel, and
// tickets answered in order.
#include "guide_rows_fixture.h"

#include "core/records/record_test_support.h"

#include <QDateTime>
#include <QTimeZone>
#include <sqlite3.h>

namespace {

using PlaylistGuideRowsTest = GuideRowsFixture;

// Turns a Berlin wall-clock time into seconds since the epoch. The named zone applies the clock
// change of the day, so two calls six wall-clock hours apart may differ by 5 or 7 real hours.
qint64 berlin(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Europe/Berlin")).toSecsSinceEpoch();
}

// Keeps the order of the cells, so comparing its result with a list checks the order and the
// number of programmes as well as their titles.
QStringList titlesOf(const QList<GuideCell> &cells)
{
    QStringList titles;
    for (const GuideCell &cell : cells)
        titles.append(cell.title);
    return titles;
}

TEST_F(PlaylistGuideRowsTest, AWindowHoldsTheProgrammesOverItsEdgesAndNothingElse)
{
    struct Window {
        const char *name;
        qint64 from, to, hours; // hours: the window's length in real time
    };
    const Window windows[] = {
        {"across midnight", berlin(2026, 1, 14, 22), berlin(2026, 1, 15, 2), 4},
        {"the clocks go forward", berlin(2026, 3, 29, 0), berlin(2026, 3, 29, 6), 5},
        {"the clocks go back", berlin(2026, 10, 25, 0), berlin(2026, 10, 25, 6), 7},
    };
    for (const Window &window : windows) {
        SCOPED_TRACE(window.name);
        // Checks the table itself before anything is stored. On 29 March the clock jumps from
        // 02:00 to 03:00, so midnight to 06:00 is 5 * 3600 = 18000 seconds, not 21600.
        ASSERT_EQ(window.to - window.from, window.hours * 3600) << "the store counts real seconds";
        // "one": 50-minute programmes from half a day before to half a day after, so that
        // some cross each edge; "two": one programme longer than the window; "three": one
        // ending at its start and one starting at its end.
        QList<Programme> programmes;
        QStringList inside;
        // The starts run from 42600 seconds before the window in steps of 3000, so the fifteenth
        // programme starts 600 seconds before the window and ends 2400 seconds inside it.
        for (qint64 start = window.from - 12 * 3600 + 600; start < window.to + 12 * 3600; start += 3000) {
            const QByteArray title = "One at " + QByteArray::number(start);
            programmes.append({"one", start, start + 3000, title});
            // Overlap is strict on both sides: a programme that ends exactly at the window's
            // start, or starts exactly at its end, is not expected in the row.
            if (start + 3000 > window.from && start < window.to)
                inside.append(QString::fromLatin1(title));
        }
        programmes += {{"two", window.from - 3600, window.to + 3600, "Long"},
                       {"three", window.from - 1800, window.from, "Ends at the start"},
                       {"three", window.to, window.to + 1800, "Starts at the end"}};
        writeGuide({{"one", "One"}, {"two", "Two"}, {"three", "Three"}}, programmes);
        // Keeps the comparison of titles below from passing on a nearly empty list. The four-hour
        // window has the fewest, five: they start at -600, 2400, 5400, 8400 and 11400 seconds from
        // its start.
        ASSERT_GE(inside.size(), 5);

        PlaylistGuideRows source(storage);
        GuideAnswers answers(source);
        // "s1" gives no guide id and can be matched only by its name, while "s4" gives an id that
        // the guide does not have.
        source.setChannels({channel("s1", "One"), channel("s2", "Two", "two"), channel("s3", "Three", "three"),
                            channel("s4", "Nobody", "nobody")});
        // Asks in another order than setChannels was given, so the checks by index below prove
        // that rows come back in the order of the request, with a row even for the unmatched "s4".
        const quint64 ticket = source.requestRows({"s3", "s1", "s4", "s2"}, window.from, window.to);
        ASSERT_TRUE(answers.wait(ticket));
        const QList<GuideRow> rows = answers.rows.value(ticket);
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[0].streamId, "s3");
        // Matched and empty are separate answers: "s3" has a guide channel with nothing on in this
        // window, "s4" has no guide channel at all.
        EXPECT_TRUE(rows[0].matched);
        EXPECT_TRUE(rows[0].cells.isEmpty()) << "touching the edges is not overlapping";
        EXPECT_EQ(rows[1].streamId, "s1");
        EXPECT_TRUE(rows[1].matched) << "by name";
        EXPECT_EQ(titlesOf(rows[1].cells), inside);
        EXPECT_EQ(rows[2].streamId, "s4");
        EXPECT_FALSE(rows[2].matched);
        EXPECT_EQ(titlesOf(rows[3].cells), QStringList{"Long"});
        EXPECT_EQ(rows[3].cells.value(0).description, "About Long");
    }
}

// A fixed now, and a guide around it: titles in several scripts, an archive of two days
// on one channel, none on another, and a guide channel no playlist channel has.
struct SearchTest : GuideRowsFixture {
    // Every time in this guide is an offset from this moment, and the source gets it as its clock
    // too, so what counts as archive does not depend on the day the tests run.
    const qint64 now = QDateTime(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch();
    // Declared before answers, which is built on it: members are destroyed in reverse order, so at
    // the end of a test answers goes first.
    std::unique_ptr<PlaylistGuideRows> source;
    std::unique_ptr<GuideAnswers> answers;

    void SetUp() override
    {
        GuideRowsFixture::SetUp();
        const qint64 day = 86400, hour = 3600;
        // Three entries must stay out of the results: "World News" of three days ago is older than
        // the two-day archive, "World Cinema" ran on a channel without one, and "World News Extra"
        // belongs to a guide channel that the playlist lacks.
        writeGuide({{"news.de", "Nachrichten"}, {"film.fr", "Cinéma Plus"}, {"other.xx", "Other News"}},
                   {
                       {"news.de", now - 3 * day, now - 3 * day + hour, "World News"},
                       {"news.de", now - day, now - day + hour, "World News"},
                       {"news.de", now + hour, now + 2 * hour, "World News Tonight"},
                       {"news.de", now + 2 * hour, now + 3 * hour, "Newsroom"},
                       {"film.fr", now - day, now - day + hour, "World Cinema"},
                       {"film.fr", now + 4 * hour, now + 5 * hour, "Le Monde du Cinéma"},
                       {"film.fr", now + 5 * hour, now + 6 * hour, "新闻联播"},
                       {"film.fr", now + 6 * hour, now + 7 * hour, "الأخبار المسائية"},
                       {"other.xx", now + 1800, now + hour, "World News Extra"},
                   });
        source = std::make_unique<PlaylistGuideRows>(storage);
        answers = std::make_unique<GuideAnswers>(*source);
        source->setClock([this] { return now; });
        source->setChannels({channel("n", "Nachrichten", "news.de", 2), channel("f", "Film", "film.fr")});
    }

    // Asks and waits in one step. It uses EXPECT because the ASSERT macros return without a value
    // and cannot stand in a function that returns one; a search that is not answered fails here
    // and yields an empty list.
    QList<GuideSearchHit> find(const QString &text, bool withArchive, int limit = 10)
    {
        const quint64 ticket = source->search(text, now, withArchive, limit);
        EXPECT_TRUE(answers->wait(ticket));
        return answers->hits.value(ticket);
    }
};

TEST_F(SearchTest, FindsTitlesByWordsFromNowAndInTheArchive)
{
    struct Case {
        const char *text;
        bool withArchive;
        int limit;
        QStringList expected; // "title @ hours from now"
    };
    // Words match in any order, by their beginnings, and regardless of case and accents. All of
    // them must match: "World Newsroom" finds nothing, as no single title has both. Chinese text
    // is also found from the middle of a title, and a text without words finds nothing rather than
    // everything. With a limit of 1, "world" must still give "World News Tonight", though "World
    // News Extra" starts half an hour earlier: a hit without a playlist channel may not use up the
    // limit.
    const Case cases[] = {
        {"world news", false, 10, {"World News Tonight @ 1"}},
        {"news world", true, 10, {"World News @ -24", "World News Tonight @ 1"}},
        {"wor", true, 10, {"World News @ -24", "World News Tonight @ 1"}},
        {"news", false, 10, {"World News Tonight @ 1", "Newsroom @ 2"}},
        {"WORLD  new", false, 10, {"World News Tonight @ 1"}},
        {"world", false, 1, {"World News Tonight @ 1"}},
        {"cinema", false, 10, {"Le Monde du Cinéma @ 4"}},
        {"联播", false, 10, {"新闻联播 @ 5"}},
        {"新闻联", false, 10, {"新闻联播 @ 5"}},
        {"الأخبار", false, 10, {"الأخبار المسائية @ 6"}},
        {"World Newsroom", false, 10, {}},
        {"- ", false, 10, {}},
        {"", true, 10, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QStringList found;
        // The starts of the expected hits lie whole hours from now, so the division loses nothing:
        // a day ago is -86400 / 3600 = -24.
        for (const GuideSearchHit &hit : find(QString::fromUtf8(c.text), c.withArchive, c.limit))
            found.append(hit.programme.title + " @ " + QString::number((hit.programme.start - now) / 3600));
        EXPECT_EQ(found, c.expected);
    }
}

TEST_F(SearchTest, AHitNamesItsPlaylistChannelAndItsArchive)
{
    const QList<GuideSearchHit> hits = find(QStringLiteral("world"), true);
    // Stops the test before the indexing below if there are fewer hits. The two are yesterday's
    // "World News" and tonight's programme, ordered by start.
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0].streamId, "n");
    EXPECT_TRUE(hits[0].programme.archive);
    EXPECT_EQ(hits[0].programme.description, "About World News");
    EXPECT_EQ(hits[1].streamId, "n");
    EXPECT_FALSE(hits[1].programme.archive) << "not over yet";
}

TEST_F(SearchTest, ListsTheGuidesChannelsByNameForChoosingOne)
{
    // Joins id and name into one text, so that a single comparison covers both, their order and
    // the limit.
    const auto names = [&](const QString &filter, int limit) {
        const quint64 ticket = source->requestGuideChannels(filter, limit);
        EXPECT_TRUE(answers->wait(ticket));
        QStringList out;
        for (const GuideChannelName &c : answers->channels.value(ticket))
            out.append(c.id + '=' + c.name);
        return out;
    };
    // The list comes from the guide and not from the playlist: "other.xx" is in it although no
    // playlist channel uses it, since the user may want to choose it.
    EXPECT_EQ(names({}, 10), QStringList({"film.fr=Cinéma Plus", "news.de=Nachrichten", "other.xx=Other News"}));
    EXPECT_EQ(names({}, 1), QStringList({"film.fr=Cinéma Plus"}));
    EXPECT_EQ(names(QStringLiteral("cinema"), 10), QStringList({"film.fr=Cinéma Plus"}));
    // The filter follows the same word rules as the programme search: "news" and "oth" each begin
    // a word of "Other News", in either order.
    EXPECT_EQ(names(QStringLiteral("news oth"), 10), QStringList({"other.xx=Other News"}));
}

TEST_F(SearchTest, AChosenGuideChannelHoldsAcrossAnImportAndARestart)
{
    // "Mystery" has no guide id and a name that the guide lacks, so only a choice can match it.
    // Channel "f" is gone from the list, which leaves "film.fr" without a playlist channel until
    // "m" takes it.
    source->setChannels({channel("n", "Nachrichten", "news.de", 2), channel("m", "Mystery")});
    const auto rowOfM = [&](PlaylistGuideRows &rows, GuideAnswers &got) {
        const quint64 ticket = rows.requestRows({"m"}, now, now + 8 * 3600);
        EXPECT_TRUE(got.wait(ticket));
        return got.rows.value(ticket).value(0);
    };
    EXPECT_FALSE(rowOfM(*source, *answers).matched);

    source->chooseGuideChannel(QStringLiteral("m"), QStringLiteral("film.fr"));
    // Read without waiting, so the change has to be announced before chooseGuideChannel returns.
    EXPECT_EQ(answers->changes, 1);
    GuideRow row = rowOfM(*source, *answers);
    EXPECT_TRUE(row.matched);
    EXPECT_EQ(titlesOf(row.cells).value(0), "Le Monde du Cinéma");
    EXPECT_EQ(find(QStringLiteral("cinema"), false).value(0).streamId, "m") << "search follows the choice";

    // The new guide holds one channel under another display name. The choice must hold on to the
    // id "film.fr", and the source is told to reload before it is asked again.
    writeGuide({{"film.fr", "Film"}}, {{"film.fr", now + 3600, now + 7200, "Refreshed"}});
    source->reload();
    EXPECT_EQ(titlesOf(rowOfM(*source, *answers).cells), QStringList{"Refreshed"});

    // A second source over the same storage stands for a restart. Nobody makes the choice on it,
    // so it can know of it only from what the first one stored.
    PlaylistGuideRows restarted(storage);
    GuideAnswers restartedAnswers(restarted);
    restarted.setChannels({channel("m", "Mystery")});
    EXPECT_EQ(titlesOf(rowOfM(restarted, restartedAnswers).cells), QStringList{"Refreshed"});

    // An empty id takes the choice back. "Mystery" then matches nothing again, as at the start of
    // this test.
    restarted.chooseGuideChannel(QStringLiteral("m"), QString());
    EXPECT_FALSE(rowOfM(restarted, restartedAnswers).matched) << "back to matching by id and name";
}

TEST_F(SearchTest, QuestionsAreAnsweredInOrderAndALeftQuestionIsHarmless)
{
    const quint64 first = source->requestRows({"n"}, now - 3600, now);
    const quint64 second = source->search(QStringLiteral("news"), now, false, 5);
    const quint64 third = source->requestRows({"f", "n"}, now, now + 3 * 3600);
    // Waiting for the last ticket is enough: answers come in the order of the questions, so the
    // first two have arrived by then.
    ASSERT_TRUE(answers->wait(third));
    EXPECT_EQ(answers->order, QList<quint64>({first, second, third}));
    EXPECT_LT(first, second);
    EXPECT_EQ(answers->rows.value(third).value(1).streamId, "n");

    // Gone with questions pending: the answers go nowhere.
    for (int i = 0; i < 20; ++i)
        source->requestRows({"n", "f"}, now - i * 3600, now);
    // Destroys the source while answers may still be on their way. The wait below runs the event
    // loop, so that a late delivery would happen within this test.
    source.reset();
    QTest::qWait(50);
}

TEST_F(PlaylistGuideRowsTest, AGuideFileFromBeforeTheTitleIndexIsReadAndImportedAgain)
{
    // The layout of the files the app wrote before: no title or name index, no layout mark.
    sqlite3 *db = nullptr;
    // sqlite3_open creates the file when there is none. The table is filled and the connection
    // closed before the source opens the same path.
    ASSERT_EQ(sqlite3_open(storePath().toUtf8().constData(), &db), SQLITE_OK);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The 'live' entry in meta names the set of tables to read, here those ending in _b. The one
    // programme runs from 600 seconds before now to 600 after, so it lies inside the window asked
    // for below.
    const QByteArray sql =
        "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL); INSERT INTO meta VALUES('live', 'b');"
        "CREATE TABLE channels_b(id TEXT PRIMARY KEY); INSERT INTO channels_b VALUES('one.uk');"
        "CREATE TABLE channel_names_b(name_key TEXT NOT NULL, channel TEXT NOT NULL);"
        "INSERT INTO channel_names_b VALUES('one', 'one.uk');"
        "CREATE TABLE programmes_b(id INTEGER PRIMARY KEY, channel TEXT NOT NULL, start INTEGER NOT NULL,"
        " stop INTEGER NOT NULL, title TEXT NOT NULL, description TEXT NOT NULL);"
        "CREATE INDEX programmes_b_by_channel ON programmes_b(channel, start);"
        "INSERT INTO programmes_b(channel, start, stop, title, description) VALUES('one.uk', "
        + QByteArray::number(now - 600) + ", " + QByteArray::number(now + 600) + ", 'Old Times', '');";
    ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    PlaylistGuideRows source(storage);
    GuideAnswers answers(source);
    // "One HD" gives no guide id and has to match the stored name key 'one', so the quality mark
    // must not count in the comparison.
    source.setChannels({channel("c1", "One HD")});
    const quint64 rows = source.requestRows({"c1"}, now - 3600, now + 3600);
    const quint64 hits = source.search(QStringLiteral("old"), now - 3600, false, 10);
    ASSERT_TRUE(answers.wait(hits));
    EXPECT_EQ(titlesOf(answers.rows.value(rows).value(0).cells), QStringList{"Old Times"});
    EXPECT_TRUE(answers.hits.value(hits).isEmpty()) << "nothing indexed yet, and no error";

    QString error;
    // Opens the same file a second time while the source still exists, as an importer working
    // beside the grid would.
    const auto store = GuideStore::open(storePath(), &error);
    ASSERT_TRUE(store) << error.toStdString();
    EXPECT_FALSE(store->isCurrent()) << "so the next catalogue imports it again";
    // An import is begun, filled with channels and programmes, then finished. Only after that does
    // the test expect the store to be current.
    ASSERT_TRUE(store->beginImport());
    ASSERT_TRUE(store->addChannels({{"one.uk", {"One"}}}));
    ASSERT_TRUE(store->addProgrammes({{"one.uk", now - 600, now + 600, "New Times", ""}}));
    ASSERT_TRUE(store->finishImport(true)) << store->error().toStdString();
    EXPECT_TRUE(store->isCurrent());
    // Makes the source turn to the imported data. The search for "new" then finds a title, where
    // the search for "old" found none in the old layout.
    source.reload();
    const quint64 again = source.search(QStringLiteral("new"), now - 3600, false, 10);
    ASSERT_TRUE(answers.wait(again));
    EXPECT_EQ(answers.hits.value(again).value(0).programme.title, "New Times");
}

} // namespace
