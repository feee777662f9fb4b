// The catch-up browser without a window: which categories and channels it lists,
// the search, a channel's archive by day, its keys in every column, and the way back
// clearing the search, also from the player page.
#include "ui/screens/catch_up_fixture.h"
#include "ui/screens/pin_answer.h"

#include "ui/focus/physical_key.h"
#include "ui/screens/catch_up_player_screen.h"
#include "ui/screens/reply_screen.h"

namespace {

using Key = PhysicalKey::Key;

// Adds the browser screen to the catch-up fixture. The helpers drive it through clicks and through
// the shared content state.
struct ReplyScreenTest : CatchUpFixture {
    std::unique_ptr<ReplyScreen> screen;

    void SetUp() override
    {
        CatchUpFixture::SetUp();
        app->router().push(PageTable::replyScreen);
        screen = std::make_unique<ReplyScreen>(ScreenContext{*app, {}});
    }
    void TearDown() override
    {
        // The screen uses the app's blocs and router, so it goes before the base class clears up
        // what it set up.
        screen.reset();
        CatchUpFixture::TearDown();
    }

    // Takes any list of pointers to records with a title, so categories and channels share it.
    static QStringList titles(const auto &records)
    {
        QStringList out;
        for (const auto &record : records)
            out << record->title;
        return out;
    }
    // The search text lives in the content bloc, not in the screen, which filters by what it finds
    // there.
    void search(const QString &text)
    {
        app->contentBloc()->searchTitle(text);
        waitForSearch(text);
    }
    // The state machine applies a search change on its next turn.
    QString waitForSearch(const QString &text)
    {
        // Waits for up to 100 turns of 10 ms, about a second. One more turn follows, so that
        // listeners have handled the change too. On a timeout the old text is returned and the
        // caller's comparison fails.
        for (int i = 0; i < 100 && app->contentBloc()->state().searchTitle != text; ++i)
            QTest::qWait(10);
        QTest::qWait(10);
        return app->contentBloc()->state().searchTitle;
    }
    void chooseChannel(int index)
    {
        screen->clickChannel(index);
        // The archive arrives later, so the days are awaited for up to about two seconds. Running
        // out of time is no failure here; the caller checks the days itself.
        for (int i = 0; i < 200 && screen->days().isEmpty(); ++i)
            QTest::qWait(10);
    }
};

TEST_F(ReplyScreenTest, ListsCategoriesWithArchiveChannelsAndFiltersTheChannelsBySearch)
{
    EXPECT_EQ(titles(screen->categoryList()), (QStringList{"News", "Kids"}))
        << "Music has no archive channel, Sport is locked";
    // The count beside News is its number of archive channels, the same two that are listed after
    // the click below.
    EXPECT_EQ(screen->categories()->data(screen->categories()->index(0), CategoryRows::CountRole).toInt(), 2);
    EXPECT_TRUE(screen->channelList().isEmpty()) << "no category chosen yet";

    screen->clickCategory(0);
    EXPECT_EQ(titles(screen->channelList()), (QStringList{"ABC News", "Daily"}));
    // The match ignores case: "abc" finds "ABC News" and hides "Daily". An empty text brings both
    // back.
    search(QStringLiteral("abc"));
    EXPECT_EQ(titles(screen->channelList()), QStringList{"ABC News"});
    search(QString());
    EXPECT_EQ(screen->channelList().size(), 2);
}

TEST_F(ReplyScreenTest, AChannelsArchiveByDay)
{
    screen->clickCategory(0);
    chooseChannel(0);
    // 86400 seconds before the fixture's now, formatted by the same helper as the expected days.
    const QString yesterday = day(now - 86400);
    EXPECT_EQ(screen->days().value(0), yesterday);
    EXPECT_EQ(screen->dayIndex(), -1) << "no day until the user picks one";
    EXPECT_TRUE(screen->shownProgrammes().isEmpty());
    EXPECT_FALSE(app->dialogs().progressVisible());

    screen->clickDay(0);
    ASSERT_EQ(screen->shownProgrammes().size(), 2) << "only programmes with archive";
    EXPECT_EQ(screen->shownProgrammes()[0]->id, QStringLiteral("a"));
    // The shown programmes also go into the content state, which takes a turn of the event loop to
    // apply them.
    QTest::qWait(10);
    EXPECT_EQ(app->contentBloc()->state().programs->size(), 2);

    screen->clickCategory(1); // another category empties the channel's columns
    EXPECT_EQ(screen->channelIndex(), -1);
    EXPECT_TRUE(screen->days().isEmpty());
}

TEST_F(ReplyScreenTest, KeysReachEveryColumn)
{
    // The mark is where the keys stand and the index is the category actually chosen; -1 means
    // none. With two categories the mark stops at 0 and 1, so a second Right at 1 changes nothing,
    // and only Enter copies the mark to the index.
    struct Step {
        Key key;
        const char *column;
        int categoryMark;
        int categoryIndex;
    };
    // The category column: Left and Right move the mark, Up and Down do nothing, Enter chooses.
    const Step steps[] = {{Key::Down, "categories", -1, -1}, {Key::Right, "categories", 0, -1},
                          {Key::Right, "categories", 1, -1}, {Key::Right, "categories", 1, -1},
                          {Key::Left, "categories", 0, -1},  {Key::Left, "categories", 0, -1},
                          {Key::Enter, "categories", 0, 0}};
    for (const Step &step : steps) {
        screen->handleKeyboard(step.key);
        SCOPED_TRACE(testing::Message() << "key " << step.key);
        EXPECT_EQ(screen->reportState().value("column").toString(), QString::fromLatin1(step.column));
        EXPECT_EQ(screen->categoryMark(), step.categoryMark);
        EXPECT_EQ(screen->categoryIndex(), step.categoryIndex);
    }

    screen->handleKeyboard(Key::Tab); // on to the channels
    EXPECT_EQ(screen->column(), ReplyScreen::ChannelColumn);
    screen->handleKeyboard(Key::Down);
    EXPECT_EQ(screen->channelMark(), 1);
    // Up brings the mark from 1 back to 0, so Enter chooses the first channel.
    screen->handleKeyboard(Key::Up);
    screen->handleKeyboard(Key::Enter);
    // The days must have arrived before Right is pressed, or there would be no first day to
    // choose.
    for (int i = 0; i < 200 && screen->days().isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(screen->channelIndex(), 0);

    screen->handleKeyboard(Key::Right); // the days: the first is chosen
    EXPECT_EQ(screen->column(), ReplyScreen::DayColumn);
    EXPECT_EQ(screen->dayIndex(), 0);
    screen->handleKeyboard(Key::Right); // the programmes: the first is selected
    QTest::qWait(10);
    EXPECT_EQ(screen->column(), ReplyScreen::ProgrammeColumn);
    EXPECT_EQ(screen->programmeIndex(), 0);
    screen->handleKeyboard(Key::Down);
    QTest::qWait(10);
    EXPECT_EQ(screen->programmeIndex(), 1);
    screen->handleKeyboard(Key::Enter);
    QTest::qWait(80);
    EXPECT_EQ(app->router().top(), PageTable::catchUpPlayerScreen);
    // Popping the player page leaves this screen object as it was, still in the programme column.
    // Three times Left then passes the days and the channels to reach the categories.
    app->router().pop();

    screen->handleKeyboard(Key::Left);
    screen->handleKeyboard(Key::Left);
    screen->handleKeyboard(Key::Left);
    EXPECT_EQ(screen->column(), ReplyScreen::CategoryColumn);
    screen->handleKeyboard(Key::Tab);
    EXPECT_EQ(screen->column(), ReplyScreen::ChannelColumn);
}

TEST_F(ReplyScreenTest, GoingBackClearsTheSearchAlsoFromThePlayerPage)
{
    screen->clickCategory(0);
    search(QStringLiteral("abc"));
    chooseChannel(0);
    screen->clickDay(0);
    screen->clickProgramme(0);
    screen->clickProgramme(0);
    QTest::qWait(80);
    EXPECT_EQ(app->router().stack().count(PageTable::catchUpPlayerScreen), 1) << "two quick clicks, one page";
    {
        // The router holds only page names and arguments, so the test builds the player screen
        // itself from the arguments that the click passed on. Escape asks first, and button 1
        // confirms leaving. The block ends the page's life before the browser is tested.
        CatchUpPlayerScreen page({*app, app->router().topArguments()});
        page.handleKeyboard(Key::Escape);
        ASSERT_NE(app->dialogs().yesNo(), nullptr);
        app->dialogs().yesNo()->onClickBtn(1);
        EXPECT_EQ(app->router().top(), PageTable::replyScreen);
        EXPECT_EQ(waitForSearch(QString()), QString());
    }
    // The search was just cleared, so it is set again to show that leaving the browser itself
    // clears it too.
    search(QStringLiteral("abc"));
    screen->handleKeyboard(Key::Escape);
    EXPECT_EQ(app->router().top(), PageTable::homeScreen);
    EXPECT_EQ(waitForSearch(QString()), QString());
}

} // namespace

namespace {

// An adult category ("XXX Night") and an adult title in a plain one ("xxx Late" in Kids).
struct ReplyScreenPinTest : ReplyScreenTest {
    // Set in the constructor because GoogleTest runs SetUp() after it, so the fixture's data can
    // already depend on the flag.
    ReplyScreenPinTest() { withAdult = true; }

    // Looks up the position in the list as shown, so tests do not depend on the order. An unknown
    // title gives -1, which callers rule out before clicking.
    int categoryNamed(const char *title) const
    {
        return int(titles(screen->categoryList()).indexOf(QString::fromLatin1(title)));
    }
    int channelNamed(const char *title) const
    {
        return int(titles(screen->channelList()).indexOf(QString::fromLatin1(title)));
    }
    // The leading :: is needed: without it the name would find this member, which hides the free
    // function and takes other arguments.
    bool answerPin(const char *pin) { return ::answerPin(app->dialogs(), pin); }
};

TEST_F(ReplyScreenPinTest, AnAdultCategoryOpensOnlyWithThePin)
{
    const int adult = categoryNamed("XXX Night");
    ASSERT_GE(adult, 0);
    screen->clickCategory(adult);
    ASSERT_NE(app->dialogs().pin(), nullptr);
    EXPECT_TRUE(screen->channelList().isEmpty()) << "no channel listed before the PIN";
    ASSERT_TRUE(answerPin("0000"));
    // A wrong PIN leaves the dialog open, so it still has to be cancelled.
    app->dialogs().pin()->cancel();
    EXPECT_TRUE(screen->channelList().isEmpty()) << "a wrong or cancelled PIN opens nothing";

    // By keys, as a remote does: the mark onto the category, Enter, the PIN.
    while (screen->categoryMark() < adult)
        screen->handleKeyboard(Key::Right);
    screen->handleKeyboard(Key::Enter);
    ASSERT_TRUE(answerPin("7391"));
    EXPECT_EQ(titles(screen->channelList()), QStringList{"Blue"});
    chooseChannel(0);
    EXPECT_EQ(app->dialogs().pin(), nullptr) << "inside the open category its channels ask nothing more";
    EXPECT_FALSE(screen->days().isEmpty());
}

TEST_F(ReplyScreenPinTest, AnAdultTitleAsksBeforeItsArchiveIsListed)
{
    screen->clickCategory(categoryNamed("Kids"));
    EXPECT_EQ(app->dialogs().pin(), nullptr) << "a plain category asks nothing";
    const int late = channelNamed("xxx Late");
    ASSERT_GE(late, 0);
    screen->clickChannel(late);
    ASSERT_NE(app->dialogs().pin(), nullptr);
    app->dialogs().pin()->cancel();
    // Gives a listing started in spite of the cancel time to show up; checked at once, the days
    // would be empty either way.
    QTest::qWait(50);
    EXPECT_TRUE(screen->days().isEmpty()) << "nothing of its archive without the PIN";
    EXPECT_EQ(screen->channelIndex(), -1);

    // A cancelled PIN leaves the channel unchosen, and the next click on it asks again.
    screen->clickChannel(late);
    ASSERT_TRUE(answerPin("7391"));
    for (int i = 0; i < 200 && screen->days().isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_FALSE(screen->days().isEmpty());
    EXPECT_EQ(screen->channelIndex(), late);
}

} // namespace
