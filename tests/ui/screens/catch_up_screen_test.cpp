// A channel's guide by day without a window: where it opens, the key map of both
// panes, opening a programme (one page for two quick clicks, a toast without
// archive), and the catch-up player page stepping through the day.
#include "ui/screens/catch_up_fixture.h"

#include "ui/dialogs/toast_queue.h"
#include "ui/focus/physical_key.h"
#include "ui/screens/catch_up_player_screen.h"
#include "ui/screens/catch_up_screen.h"

namespace {

using Key = PhysicalKey::Key;

struct CatchUpScreenTest : CatchUpFixture {
    // Pushes the route and also builds the screen by hand from the same arguments, since no window
    // does it here. The two are independent: popping the route leaves the screen object alive,
    // owned by the caller. A failed load is reported with EXPECT because ASSERT can't be used in a
    // function that returns a value.
    std::unique_ptr<CatchUpScreen> open(const char *channelId)
    {
        const QVariantMap arguments{{QStringLiteral("channelId"), QString::fromLatin1(channelId)}};
        app->router().push(PageTable::catchUpScreen, arguments);
        auto screen = std::make_unique<CatchUpScreen>(ScreenContext{*app, arguments});
        for (int i = 0; i < 200 && !screen->loaded(); ++i)
            QTest::qWait(10);
        EXPECT_TRUE(screen->loaded());
        QTest::qWait(10);
        return screen;
    }
    QStringList shownIds(const CatchUpScreen &screen) const
    {
        QStringList ids;
        for (const auto &p : screen.shownProgrammes())
            ids << p->id;
        return ids;
    }
    // Counts the page anywhere in the stack, not just at its top, so a page pushed twice gives 2.
    int pagesOnTop(const QString &page) const { return int(app->router().stack().count(page)); }
};

TEST_F(CatchUpScreenTest, OpensOnTodayWithTheProgrammeOnAirUnderTodayAndYesterday)
{
    const auto screen = open("1");
    const QString today = day(now);
    const QString yesterday = day(now - 86400);
    // At least two, not exactly: late in the evening "d" starts after midnight and adds tomorrow.
    // For the same reason the days and today's programmes are compared by their first two entries.
    ASSERT_GE(screen->days().size(), 2);
    EXPECT_EQ(screen->days().mid(0, 2), (QStringList{yesterday, today}));
    EXPECT_EQ(screen->dayIndex(), 1);
    EXPECT_EQ(shownIds(*screen).mid(0, 2), (QStringList{"c", "e"}));
    EXPECT_EQ(screen->programmeRows().first().toMap().value("mark").toString(), QStringLiteral("live"));
    EXPECT_EQ(app->contentBloc()->state().programs->size(), screen->shownProgrammes().size())
        << "the player steps through what the screen shows";
    EXPECT_EQ(screen->programmeIndex(), -1);

    screen->selectDay(0);
    // "c" began at 23:00 yesterday, so it closes this day as well as opening the next.
    EXPECT_EQ(shownIds(*screen), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(screen->programmeRows().first().toMap().value("mark").toString() != QStringLiteral("live"));
}

// Daily's two programmes both lie in yesterday, so the list has one day and the opening index is
// 0, where ABC News opens on 1.
TEST_F(CatchUpScreenTest, AGuideWithoutTodayOpensOnItsFirstDay)
{
    const auto screen = open("2");
    EXPECT_EQ(screen->days(), QStringList{day(now - 86400)});
    EXPECT_EQ(screen->dayIndex(), 0);
}

TEST_F(CatchUpScreenTest, KeyMapOfBothPanes)
{
    const auto screen = open("1");
    // The state expected after the key. A programme of -1 means that none is chosen, as while the
    // days have the keys.
    struct Step {
        Key key;
        int day;
        int programme;
        bool daysPane;
    };
    // The steps run on one screen, each from the state the last one left, so their order matters.
    // They start on today, index 1. Yesterday has a, b and c, so the third Down there stays on 2.
    // Tab goes to the other pane in either direction.
    const Step steps[] = {
        {Key::Right, 1, 0, false},                          // the first programme of the day
        {Key::Down, 1, 1, false},  {Key::Tab, 1, -1, true}, // back to the days: the day is chosen again
        {Key::Up, 0, -1, true},    {Key::Up, 0, -1, true},  // nothing above the first day
        {Key::Tab, 0, 0, false},   {Key::Up, 0, 0, false},  // nothing above the first programme
        {Key::Down, 0, 1, false},  {Key::Down, 0, 2, false}, {Key::Down, 0, 2, false}, // nor below the last
        {Key::Left, 0, -1, true},  {Key::Down, 1, -1, true},
    };
    for (const Step &step : steps) {
        screen->handleKeyboard(step.key);
        QTest::qWait(5);
        SCOPED_TRACE(testing::Message() << "key " << step.key);
        EXPECT_EQ(screen->dayIndex(), step.day);
        EXPECT_EQ(screen->programmeIndex(), step.programme);
        EXPECT_EQ(screen->daysPaneActive(), step.daysPane);
    }
    EXPECT_EQ(pagesOnTop(PageTable::catchUpPlayerScreen), 0);
    // The keys are in the days pane by now, and Escape leaves the page for the home screen that
    // open() pushed it onto.
    screen->handleKeyboard(Key::Escape);
    EXPECT_EQ(app->router().top(), PageTable::homeScreen);
}

TEST_F(CatchUpScreenTest, AProgrammeWithoutArchiveSaysSoAndTwoQuickClicksOpenOnePage)
{
    const auto screen = open("1");
    screen->openProgramme(0); // "c", on air: no archive
    // Long enough for a page that opens late to be counted too, so the 0 below means that none
    // came.
    QTest::qWait(80);
    EXPECT_EQ(app->dialogs().toasts()->lastShown(), ChannelPlayer::kNoArchive);
    EXPECT_EQ(pagesOnTop(PageTable::catchUpPlayerScreen), 0);

    // No event loop runs between the two calls, as with a double click, and one page has to come
    // of them.
    screen->openProgramme(1); // "e"
    screen->openProgramme(1);
    QTest::qWait(80);
    EXPECT_EQ(pagesOnTop(PageTable::catchUpPlayerScreen), 1);
    EXPECT_EQ(app->contentBloc()->state().selectedProgramIndex, 1);

    // The block on a second page must end with the first one: after the pop, Enter opens the
    // programme again.
    app->router().pop();
    screen->handleKeyboard(Key::Enter);
    QTest::qWait(80);
    EXPECT_EQ(pagesOnTop(PageTable::catchUpPlayerScreen), 1) << "open again once the page is gone";
}

TEST_F(CatchUpScreenTest, ThePlayerPagePlaysTheArchiveAndStepsWithinTheDay)
{
    const auto screen = open("1");
    screen->selectDay(0); // a, b (archive), c (on air)
    screen->openProgramme(1);
    QTest::qWait(80);
    ASSERT_EQ(app->router().top(), PageTable::catchUpPlayerScreen);
    // Set while the player page is on the stack, so that the last check can tell whether the
    // page's work or its end clears the search.
    app->contentBloc()->searchTitle(QStringLiteral("abc"));
    for (int i = 0; i < 100 && app->contentBloc()->state().searchTitle.isEmpty(); ++i)
        QTest::qWait(10);
    ASSERT_EQ(app->contentBloc()->state().searchTitle, QStringLiteral("abc"));
    {
        // Built by hand from the arguments the route carries. The inner scope destroys the page
        // before the last check, so that check covers its destructor as well.
        CatchUpPlayerScreen page({*app, app->router().topArguments()});
        ASSERT_NE(engine, nullptr);
        ASSERT_EQ(engine->openedMedias.size(), 1);
        EXPECT_TRUE(engine->openedMedias.last().url.contains(QStringLiteral("/streaming/timeshift.php?")));
        EXPECT_TRUE(engine->openedMedias.last().url.contains(QStringLiteral("&stream=1&")));

        // The day is a, b, c and "b" is playing. Forward meets "c", which is refused, and the
        // index stays 1; back opens "a" as the second media. That count of 2 also shows that the
        // refused skip opened nothing.
        page.player()->overlay()->skip(true); // onto "c": no archive
        EXPECT_EQ(app->dialogs().toasts()->lastShown(), ChannelPlayer::kNoArchive);
        EXPECT_EQ(app->contentBloc()->state().selectedProgramIndex, 1);
        page.player()->overlay()->skip(false);
        EXPECT_EQ(app->contentBloc()->state().selectedProgramIndex, 0);
        EXPECT_EQ(engine->openedMedias.size(), 2);
        page.player()->overlay()->skip(false); // nothing before the first
        EXPECT_EQ(engine->openedMedias.size(), 2);

        page.handleKeyboard(Key::Escape);
        ASSERT_NE(app->dialogs().yesNo(), nullptr) << "Escape asks first";
        // Button 1 confirms leaving. The engine is checked while the page object still exists, so
        // it is leaving that disposes of it, not the page's destructor.
        app->dialogs().yesNo()->onClickBtn(1);
        EXPECT_EQ(app->router().top(), PageTable::catchUpScreen);
        EXPECT_TRUE(engine->disposed);
    }
    EXPECT_EQ(app->contentBloc()->state().searchTitle, QStringLiteral("abc")) << "the guide's player keeps the search";
}

} // namespace
