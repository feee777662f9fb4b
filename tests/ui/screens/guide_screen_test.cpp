// The guide grid without a window, over a guide held in memory that answers later on
// the event loop and a fixed clock: what is asked of the guide, the key table with its
// ends, the parental PIN, Enter on each kind of programme, reminders, the search and
// choosing a guide channel by hand.
#include "ui/fake_players.h"
#include "ui/screens/pin_answer.h"
#include "ui/test_app_shell.h"

#include "blocs/content_bloc.h"
#include "reminders/reminder_book.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/fake_guide_rows_source.h"
#include "support/fake_player_engine.h"
#include "support/static_http_server.h"
#include "ui/dialogs/toast_queue.h"
#include "ui/focus/physical_key.h"
#include "ui/navigation/page_table.h"
#include "ui/screens/channels_screen.h"
#include "ui/screens/guide_screen.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Key = PhysicalKey::Key;
// The guide's times are epoch seconds, so an hour is counted in seconds here.
constexpr qint64 kHour = 3600;
// Five full pages of the eight rows shown, enough for paging to pass the rows first asked for and
// for ten page keys to run into either end.
constexpr int kNewsChannels = 40;

// Categories: recent, all, favorites, News (40 channels), Adult, Sport.
QByteArray playlist()
{
    // The entries' order fixes the category order: News, Adult and Sport come out as indices 3, 4
    // and 5 in the enum below. The forty News entries plus Late and Match make the kNewsChannels +
    // 2 channels SetUp waits for.
    QByteArray text = "#EXTM3U\n";
    for (int i = 1; i <= kNewsChannels; ++i)
        text += "#EXTINF:-1 tvg-name=\"News " + QByteArray::number(i) + "\" group-title=\"News\",News "
                + QByteArray::number(i) + "\nhttp://127.0.0.1:9/live/" + QByteArray::number(i) + ".ts\n";
    text += "#EXTINF:-1 tvg-name=\"Late\" group-title=\"Adult\",Late\nhttp://127.0.0.1:9/live/90.ts\n";
    text += "#EXTINF:-1 tvg-name=\"Match\" group-title=\"Sport\",Match\nhttp://127.0.0.1:9/live/91.ts\n";
    return text;
}

// These are positions in the screen's category list, not ids. Recent takes 0 and favorites 2, so a
// group added to the playlist before Sport would shift the values after it.
enum Category { All = 1, News = 3, Adult = 4, Sport = 5 };

// Runs the guide screen against the app shell, a guide source in memory and a fixed clock. SetUp
// loads the playlist first, because schedule() needs the channel ids it yields, and open() comes
// last, because the new screen asks the source at once. Tests then send keys through press(),
// which lets the answers arrive after every key, and read the result from the screen, the router
// or the source's record of questions.
struct GuideScreenTest : ::testing::Test {
    MyApp *app = testAppShell();
    // Stays null until a player is built, which is why the preview test can read a null engine as
    // "no stream opened".
    FakePlayerEngine *engine = nullptr;
    FakeGuideRowsSource source;
    // On the half hour's tenth minute, so that "now" sits inside a programme.
    qint64 now =
        GuideTimeWindow::halfHourFloor(QDateTime::currentSecsSinceEpoch(), QTimeZone::systemTimeZone()) + 10 * 60;
    // Declared after source and now, which the screen uses by reference, so it is destroyed before
    // them.
    std::unique_ptr<GuideScreen> screen;

    void SetUp() override
    {
        ASSERT_TRUE(app);
        auto &storage = app->services().get<StorageRepository>();
        // Blocks until the storage is open, since the lines below write to it straight away.
        QCoro::waitFor(storage.initDataStroage(QStringLiteral("guide-test")));
        // An order or a history stored earlier could change the category list, and with it the
        // indices in Category.
        storage.saveListData(StorageKeys::categoryOrderChannel, {});
        storage.saveListData(StorageKeys::watchedChannels, {});
        app->services().get<PlayerRepository>().setAccount(ProviderAccount{.isM3uPlaylist = true});
        // The server lives only as long as SetUp, so the playlist has to be loaded in full before
        // this method returns; the wait below sees to that.
        StaticHttpServer server;
        server.set(QStringLiteral("/live.m3u"), {200, playlist(), {}});
        storage.saveStringBytes(StorageKeys::savedM3uData, QByteArray());
        app->contentBloc()->loadContents(server.baseUrl() + QStringLiteral("/live.m3u"));
        // Polls for at most 100 x 20 ms, about two seconds, while the event loop runs the load.
        // The loop also ends when the time is up, so the count is asserted again after it.
        for (int i = 0; i < 100 && app->contentBloc()->state().channels.size() != kNewsChannels + 2; ++i)
            QTest::qWait(20);
        ASSERT_EQ(app->contentBloc()->state().channels.size(), kNewsChannels + 2);
        app->setLiveAutoPlay(true);
        // Has to come before open(), so that a preview started by the screen gets the fake engine
        // and fills in the engine pointer.
        useFakePlayers(*app, engine);
        schedule();
        // Builds the stack a user would have, home then live TV, with the guide pushed on top by
        // open().
        app->router().replaceAll(PageTable::homeScreen);
        app->router().push(PageTable::channelsScreen);
        open(News);
    }
    void TearDown() override
    {
        // The screen goes first, while the source, the clock and the fake players it uses are
        // still there. Dialogs it left open belong to the shell and are cancelled afterwards, so
        // they do not reach the next test.
        screen.reset();
        if (app->dialogs().pin())
            app->dialogs().pin()->cancel();
        if (app->dialogs().choice())
            app->dialogs().choice()->cancel();
        // The factory set by useFakePlayers writes to this fixture's engine pointer, so it is
        // taken out before the fixture ends.
        app->setPlayerFactory({});
        QTest::qWait(20);
    }

    // Gives the first channel with exactly this title, or an empty string when there is none.
    QString idOf(const QString &title) const
    {
        for (const ChannelModelPtr &channel : app->contentBloc()->state().channels) {
            if (channel->title == title)
                return channel->id;
        }
        return {};
    }

    // News 1: hourly programmes from four hours before the hour mark to four after, the
    // past ones archived; News 2: half-hourly ones a quarter off; News 3: none; News 4:
    // unmatched; the others hourly like News 1.
    void schedule()
    {
        // With a start at 14:37, now is 14:40 and mark is 14:30. The programme on air on News 1
        // then runs from 14:30 to 15:30 and is called "P1 0".
        const qint64 mark = GuideTimeWindow::halfHourFloor(now, QTimeZone::systemTimeZone());
        for (int i = 1; i <= kNewsChannels; ++i) {
            const QString id = idOf(QStringLiteral("News %1").arg(i));
            QList<GuideCell> cells;
            if (i == 2) {
                // Starts lie 15 and 45 minutes past the mark's hours, so no start matches one of
                // News 1. The title carries the start second, which lets a test work out the
                // expected title from mark.
                for (qint64 t = mark - 4 * kHour + 15 * 60; t < mark + 4 * kHour; t += kHour / 2)
                    cells.append({t, t + kHour / 2, QStringLiteral("Q %1").arg(t), {}, false});
            } else if (i != 3 && i != 4) {
                // Eight programmes, titled by their distance from mark in hours: "P1 -4" to "P1
                // 3". With now ten minutes after mark, those from -4 to -1 have ended and are
                // archived, on News 1 only.
                for (qint64 t = mark - 4 * kHour; t < mark + 4 * kHour; t += kHour)
                    cells.append({t, t + kHour, QStringLiteral("P%1 %2").arg(i).arg((t - mark) / kHour),
                                  QStringLiteral("About it"), t + kHour <= now && i == 1});
            }
            // News 3 and News 4 get an empty list. Only News 4 is also put in the unmatched set,
            // and that is what separates "no programmes" from "no guide channel" in the last test.
            source.programmes.insert(id, cells);
        }
        source.unmatched.insert(idOf(QStringLiteral("News 4")));
        for (const char *title : {"Late", "Match"}) {
            const QString id = idOf(QString::fromLatin1(title));
            // One two-hour programme around mark, so both channels have something on air at now.
            source.programmes.insert(id, {{mark - kHour, mark + kHour, QString::fromLatin1(title), {}, false}});
        }
    }

    // The route is pushed before the screen is built, because the screen takes its arguments from
    // the top of the router. Eight rows shown is the number behind all page sizes and row counts
    // expected below.
    void open(int categoryIndex)
    {
        app->router().push(PageTable::guideScreen, {{QStringLiteral("categoryIndex"), categoryIndex}});
        screen = std::make_unique<GuideScreen>(ScreenContext{*app, app->router().topArguments()}, source,
                                               [this] { return now; });
        screen->setRowsShown(8);
        settle();
    }

    // The guide's answers arrive.
    void settle()
    {
        // Several passes, so that work queued while one answer is handled runs in a later pass.
        // Nothing here waits for time to pass, so keys pressed in a row stay well within the
        // preview's rest time.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    // Settles after each key, not once at the end, so that every key acts on rows already
    // answered.
    void press(Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            screen->handleKeyboard(key);
            settle();
        }
    }
    QString focusedTitle() const { return screen->focusTitle(); }
    QString focusedChannel() const { return screen->focusChannel(); }
};

TEST_F(GuideScreenTest, OpensAtNowOnTheFirstRowsAndAsksOnlyForThemAndTheirMargin)
{
    EXPECT_EQ(screen->categoryTitle(), QStringLiteral("News"));
    EXPECT_TRUE(screen->window().contains(now));
    EXPECT_EQ(focusedChannel(), QStringLiteral("News 1"));
    EXPECT_EQ(focusedTitle(), QStringLiteral("P1 0")) << "the programme on air";
    const QSet<QString> asked = source.idsAsked();
    EXPECT_EQ(asked.size(), 8 + GuideScreen::kRowMargin) << "the rows shown and the margin below";
    EXPECT_FALSE(asked.contains(idOf(QStringLiteral("News 40"))));
    for (const auto &question : source.rowsAsked) {
        // Each question reaches back before the window by at least the margin that must be kept,
        // so a small step to the left finds its cells already there.
        EXPECT_LE(question.from, screen->window().start() - GuideScreen::kTimeMarginKept);
        EXPECT_LE(question.to - question.from, screen->window().length() + 2 * GuideScreen::kTimeMargin)
            << "the window and its margin, never a whole day";
    }

    // Steps along the row within the margin ask nothing more; a page down asks for the new rows only.
    const int questions = int(source.rowsAsked.size());
    press(Key::Right);
    EXPECT_EQ(source.rowsAsked.size(), questions);
    // The first question covered rows 0 to 7 plus the margin. With the first row now 8, the need
    // ends eight rows further down, so exactly eight ids are new.
    press(Key::PageDown);
    EXPECT_EQ(screen->firstRow(), 8);
    EXPECT_EQ(source.rowsAsked.size(), questions + 1);
    EXPECT_EQ(source.rowsAsked.last().ids.size(), 8) << "only the rows that came into the margin";
}

TEST_F(GuideScreenTest, ARowNotAnsweredYetDrawsEmptyNotNoInformation)
{
    // Set before the screen is built, since opening already asks for the rows. The SetUp screen is
    // dropped first so that only the new one has questions waiting.
    source.holdAnswers = true;
    screen.reset();
    open(Sport);
    const QModelIndex row = screen->rows()->index(0);
    // Answered and Cells are read together: not answered with no cells is a row still loading,
    // while answered with no cells, as on News 3 in the key table test, is a channel without
    // programmes.
    EXPECT_FALSE(row.data(GuideGridRows::AnsweredRole).toBool());
    EXPECT_TRUE(row.data(GuideGridRows::CellsRole).toList().isEmpty());
    EXPECT_EQ(focusedTitle(), QString());
    source.answerPending();
    settle();
    EXPECT_TRUE(row.data(GuideGridRows::AnsweredRole).toBool());
    EXPECT_EQ(focusedTitle(), QStringLiteral("Match")) << "the focus lands once the row came";

    // Another category's answer to a question asked before a switch is let go.
    screen->selectCategory(News);
    // Answers are still held, so what the switch to News asked is delivered only after Sport is
    // open again. The late News rows must not take the focus from Match.
    screen->selectCategory(Sport);
    source.answerPending();
    settle();
    EXPECT_EQ(focusedTitle(), QStringLiteral("Match"));
}

TEST_F(GuideScreenTest, TheKeyTableWithItsEnds)
{
    const qint64 mark = GuideTimeWindow::halfHourFloor(now, QTimeZone::systemTimeZone());
    press(Key::Up);
    EXPECT_EQ(screen->focusRow(), 0) << "nothing above the first channel";

    press(Key::Right);
    EXPECT_EQ(focusedTitle(), QStringLiteral("P1 1"));
    press(Key::Down);
    EXPECT_EQ(focusedChannel(), QStringLiteral("News 2"));
    // "P1 1" starts at mark + 60 min, and on News 2 the programme from 45 to 75 min covers that
    // moment. Going up lands on "P1 1" again, although the News 2 cell starts within "P1 0": the
    // rows are matched by the time kept from the step right, not by the start of the cell passed
    // through.
    EXPECT_EQ(screen->focusedCell()->start, mark + kHour - 15 * 60) << "the programme on at the same time";
    press(Key::Up);
    EXPECT_EQ(focusedTitle(), QStringLiteral("P1 1"));

    // The guide's last programme: the window follows, and stops there.
    press(Key::Right, 10);
    // Two of the ten steps reach the last programme and the other eight leave the focus there.
    EXPECT_EQ(focusedTitle(), QStringLiteral("P1 3"));
    EXPECT_TRUE(screen->window().contains(screen->focusedCell()->start));
    // The guide's first: the window goes back past its first answer and asks again.
    press(Key::Left, 12);
    // Seven steps lead from "P1 3" to "P1 -4"; the remaining five find nothing earlier, and the
    // window rests with its start on the first programme.
    EXPECT_EQ(focusedTitle(), QStringLiteral("P1 -4"));
    EXPECT_EQ(screen->window().start(), mark - 4 * kHour);

    press(Key::Home);
    EXPECT_TRUE(screen->window().contains(now));
    EXPECT_EQ(focusedTitle(), QStringLiteral("P1 0"));

    // A channel without programmes: one "No information" cell; Left and Right move the time.
    press(Key::Down, 2);
    EXPECT_EQ(focusedChannel(), QStringLiteral("News 3"));
    // With no programme under the focus there is no cell to return, so callers have to check for
    // null.
    EXPECT_FALSE(screen->focusedCell());
    const QModelIndex empty = screen->rows()->index(2);
    EXPECT_TRUE(empty.data(GuideGridRows::AnsweredRole).toBool());
    EXPECT_TRUE(empty.data(GuideGridRows::CellsRole).toList().isEmpty());
    const qint64 start = screen->window().start();
    press(Key::Right);
    EXPECT_EQ(screen->window().start(), start + GuideScreen::kEmptyRowStep);
    press(Key::Up);
    // Without the step right, the focus time would still be in the News 2 programme from -15 to
    // +15 min. Landing on the one from 45 to 75 min shows that the focus time moved along with the
    // window.
    EXPECT_EQ(focusedTitle(), QStringLiteral("Q %1").arg(mark + kHour - 15 * 60)) << "the time moved with it";

    // Pages, and the last channel.
    press(Key::PageDown);
    // A page moves focus and first row by the same eight rows: 1 becomes 9 and 0 becomes 8.
    EXPECT_EQ(screen->focusRow(), 9);
    EXPECT_EQ(screen->firstRow(), 8);
    press(Key::PageDown, 10);
    // Ten pages down from row 9 would be row 89, so the focus stops at row 39 and the first row at
    // 32, which keeps the last page full.
    EXPECT_EQ(screen->focusRow(), kNewsChannels - 1);
    EXPECT_EQ(screen->firstRow(), kNewsChannels - 8);
    press(Key::Down);
    EXPECT_EQ(screen->focusRow(), kNewsChannels - 1) << "nothing below the last channel";
    press(Key::PageUp, 10);
    EXPECT_EQ(screen->focusRow(), 0);
    EXPECT_EQ(screen->firstRow(), 0);

    // A day forward and back keeps the clock time.
    press(Key::Home);
    press(Key::NextDay);
    // The expected start comes from shiftDays in the local zone, not from adding 24 hours, because
    // a day on which the clocks change has another length.
    EXPECT_EQ(screen->window().start(),
              GuideTimeWindow::around(GuideTimeWindow::shiftDays(now, 1, QTimeZone::systemTimeZone()),
                                      QTimeZone::systemTimeZone())
                  .start());
    EXPECT_EQ(focusedTitle(), QString()) << "nothing that far in this guide";
    press(Key::MediaPrevious);
    EXPECT_EQ(focusedTitle(), QStringLiteral("P1 0"));
}

TEST_F(GuideScreenTest, ThePreviewOpensOnlyOnceTheFocusRests)
{
    EXPECT_EQ(engine, nullptr) << "no stream on opening";
    // The keys end on row 1, News 2, after passing News 3. One opened stream, on News 2, shows
    // that the rows passed over started nothing.
    press(Key::Down);
    press(Key::Down);
    press(Key::Up);
    EXPECT_EQ(engine, nullptr) << "none while the keys move";
    QTest::qWait(GuideScreen::kPreviewRestMs + 100);
    ASSERT_NE(engine, nullptr);
    ASSERT_EQ(engine->openedMedias.size(), 1);
    ASSERT_NE(screen->player(), nullptr);
    EXPECT_EQ(screen->player()->channel()->title, QStringLiteral("News 2"));
}

TEST_F(GuideScreenTest, EnterOnEachKindOfProgramme)
{
    const qint64 mark = GuideTimeWindow::halfHourFloor(now, QTimeZone::systemTimeZone());
    // On air: the channel full screen, as live TV's Enter plays it.
    press(Key::Enter);
    EXPECT_EQ(app->router().top(), PageTable::channelsScreen);
    EXPECT_EQ(app->router().topArguments().value(ChannelsScreen::kPlayChannelId).toString(),
              idOf(QStringLiteral("News 1")));
    EXPECT_EQ(app->router().topArguments().value(ChannelsScreen::kCategoryIndex).toInt(), int(News));
    // The screen object belongs to the test, so popping the route leaves its focus on "P1 0" for
    // the next key.
    app->router().pop();

    // Past with archive: the catch-up player on that programme.
    press(Key::Left);
    press(Key::Enter);
    EXPECT_EQ(app->router().top(), PageTable::catchUpPlayerScreen);
    const auto &programmes = app->contentBloc()->state().programs;
    ASSERT_TRUE(programmes && !programmes->isEmpty());
    const ProgramModelPtr chosen = programmes->value(app->contentBloc()->state().selectedProgramIndex);
    ASSERT_TRUE(chosen);
    // The player finds its programme through the content bloc's list and selected index, so the
    // test checks that pair. "P1 -1" starts one hour before mark.
    EXPECT_EQ(chosen->startTimestamp, QString::number(mark - kHour));
    EXPECT_TRUE(chosen->hasArchive);
    app->router().pop();

    // Past without archive: only a word.
    press(Key::Down);
    // "P1 -1" starts at mark - 60 min, which falls in the News 2 programme from -75 to -45 min. It
    // is over and has no archive.
    ASSERT_EQ(focusedTitle(), QStringLiteral("Q %1").arg(mark - kHour - 15 * 60));
    press(Key::Enter);
    EXPECT_EQ(app->router().top(), PageTable::guideScreen);
    EXPECT_EQ(app->dialogs().toasts()->lastShown(), ChannelPlayer::kNoArchive);

    // Future: its actions, where the reminder is set and cancelled.
    press(Key::Up);
    press(Key::Right, 3);
    ASSERT_EQ(focusedTitle(), QStringLiteral("P1 2"));
    press(Key::Enter);
    ChoiceDialog *actions = app->dialogs().choice();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->rows(), QStringList{QStringLiteral("Remind me")});
    actions->mark(0);
    settle();
    auto &book = app->services().get<ReminderBook>();
    ASSERT_EQ(book.reminders().size(), 1);
    EXPECT_EQ(book.reminders().first().title, QStringLiteral("P1 2"));
    EXPECT_EQ(book.reminders().first().streamId, idOf(QStringLiteral("News 1")));
    EXPECT_TRUE(screen->focusReminded());
    // Looks at the row's last cell, so it relies on the window ending with "P1 2" although the
    // guide goes on to "P1 3".
    EXPECT_TRUE(screen->rows()
                    ->index(0)
                    .data(GuideGridRows::CellsRole)
                    .toList()
                    .last()
                    .toMap()
                    .value(QStringLiteral("reminded"))
                    .toBool())
        << "the bell on its cell";
    press(Key::Enter);
    actions = app->dialogs().choice();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->rows(), QStringList{QStringLiteral("Cancel reminder")});
    // The same row of the dialog now removes the reminder, which also leaves the book empty for
    // later tests.
    actions->mark(0);
    settle();
    EXPECT_TRUE(book.reminders().isEmpty());
    EXPECT_EQ(screen->reportState().value(QStringLiteral("reminders")).toInt(), 0);
}

TEST_F(GuideScreenTest, AnAdultCategoryAndChannelAskThePin)
{
    screen->selectCategory(Adult);
    ASSERT_NE(app->dialogs().pin(), nullptr) << "the adult category asks";
    app->dialogs().pin()->cancel();
    EXPECT_EQ(screen->categoryTitle(), QStringLiteral("News")) << "and stays closed without it";

    screen->selectCategory(Adult);
    ASSERT_TRUE(answerPin(app->dialogs(), "7391"));
    settle();
    EXPECT_EQ(screen->categoryTitle(), QStringLiteral("Adult"));
    QTest::qWait(GuideScreen::kPreviewRestMs + 100);
    EXPECT_NE(screen->player(), nullptr) << "inside the category entered with the PIN it shows";
    press(Key::Enter);
    // The flag tells live TV that the PIN was already given for this category. Opened from "All"
    // it is false, and live TV has to ask.
    EXPECT_EQ(app->router().topArguments().value(ChannelsScreen::kCategoryOpen).toBool(), true)
        << "and plays without asking again";
    app->router().pop();

    // In "All" the adult channel shows no preview and plays only after the PIN (live TV's rule).
    screen->selectCategory(All);
    settle();
    int late = -1;
    // Keeps the row of the last match, or -1 when Late is not in the list, which the assertion
    // below catches.
    for (int row = 0; row < screen->channels().size(); ++row)
        late = screen->channels()[row]->title == QStringLiteral("Late") ? row : late;
    ASSERT_GE(late, 0);
    screen->clickCell(late, -1);
    QTest::qWait(GuideScreen::kPreviewRestMs + 100);
    // A preview of another channel may still be playing, so the check only rules out Late.
    EXPECT_TRUE(screen->player() == nullptr || screen->player()->channel()->title != QStringLiteral("Late"));
    press(Key::Enter);
    EXPECT_EQ(app->router().top(), PageTable::channelsScreen) << "live TV asks for the PIN there";
    EXPECT_EQ(app->router().topArguments().value(ChannelsScreen::kCategoryOpen).toBool(), false);
}

TEST_F(GuideScreenTest, SearchResultsAndChoosingOneFocusesItsCell)
{
    const qint64 mark = GuideTimeWindow::halfHourFloor(now, QTimeZone::systemTimeZone());
    const QString matchId = idOf(QStringLiteral("Match"));
    // Starts 26 hours after mark, so the result can only be focused if the window moves to another
    // day and its rows are asked for.
    source.programmes[matchId].append({mark + 26 * kHour, mark + 27 * kHour, QStringLiteral("Final"), {}, false});
    source.hits = {{matchId, {mark + 26 * kHour, mark + 27 * kHour, QStringLiteral("Final"), {}, false}}};
    press(Key::Search);
    EXPECT_TRUE(screen->inSearch());
    screen->setSearchText(QStringLiteral("fin"));
    settle();
    EXPECT_EQ(source.searchesAsked, QStringList{QStringLiteral("fin")});
    ASSERT_EQ(screen->searchResults().size(), 1);
    const QVariantMap result = screen->searchResults().first().toMap();
    EXPECT_EQ(result.value(QStringLiteral("channel")).toString(), QStringLiteral("Match"));
    EXPECT_EQ(result.value(QStringLiteral("title")).toString(), QStringLiteral("Final"));

    press(Key::Enter);
    EXPECT_FALSE(screen->inSearch());
    EXPECT_EQ(screen->categoryTitle(), QStringLiteral("All")) << "Match is not in News";
    EXPECT_EQ(focusedChannel(), QStringLiteral("Match"));
    EXPECT_TRUE(screen->window().contains(mark + 26 * kHour));
    EXPECT_EQ(focusedTitle(), QStringLiteral("Final"));
    const QJsonObject report = screen->reportState();
    // The report still holds the text and the results after the search has closed.
    EXPECT_EQ(report.value(QStringLiteral("search")).toString(), QStringLiteral("fin"));
    EXPECT_EQ(report.value(QStringLiteral("results")).toArray().size(), 1);
    EXPECT_EQ(report.value(QStringLiteral("focusTitle")).toString(), QStringLiteral("Final"));
}

TEST_F(GuideScreenTest, AnUnmatchedChannelOffersItsGuideChannelByHand)
{
    source.guideChannels = {{QStringLiteral("bbc.uk"), QStringLiteral("BBC One")},
                            {QStringLiteral("news4.de"), QStringLiteral("News Four")}};
    press(Key::Down, 3);
    ASSERT_EQ(focusedChannel(), QStringLiteral("News 4"));
    press(Key::Enter);
    ChoiceDialog *actions = app->dialogs().choice();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->rows(), (QStringList{QStringLiteral("Watch Now"), QStringLiteral("Choose guide channel")}));
    actions->mark(1);
    settle();
    EXPECT_TRUE(screen->choosingChannel());
    // The lower-case text finds "News Four", so case does not matter in the filter.
    screen->setGuideChannelFilter(QStringLiteral("four"));
    settle();
    EXPECT_EQ(screen->guideChannelNames(), QStringList{QStringLiteral("News Four")});
    press(Key::Enter);
    ASSERT_EQ(source.choices.size(), 1);
    // What is stored is the pair of channel id and guide channel id; the name only serves the
    // list.
    EXPECT_EQ(source.choices.first(), std::make_pair(idOf(QStringLiteral("News 4")), QStringLiteral("news4.de")));
    EXPECT_FALSE(screen->choosingChannel());
    EXPECT_EQ(source.rowsAsked.last().ids.size(), 8 + GuideScreen::kRowMargin) << "the rows on screen asked again";

    // A matched channel without programmes plays.
    press(Key::Up);
    // News 3 has an empty row like News 4 but is not in the unmatched set, so Enter plays it
    // without showing the actions.
    press(Key::Enter);
    EXPECT_EQ(app->router().top(), PageTable::channelsScreen);
}

} // namespace
