// The home screen's behaviour without a window: key map and focus groups, the
// guard against opening a section twice, and the update offer.
#include "ui/test_app_shell.h"

#include "ui/navigation/page_table.h"

#include "repositories/util_repository.h"
#include "ui/screens/home_screen.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Key = PhysicalKey::Key;

// A home screen whose tiles take the focus the way the view gives it.
struct HomeScreenTest : ::testing::Test {
    // The shell is borrowed, not owned, so SetUp puts its router back to the home page alone
    // before every test.
    MyApp *app = testAppShell();
    std::unique_ptr<HomeScreen> home;

    void SetUp() override
    {
        ASSERT_TRUE(app);
        app->router().replaceAll(PageTable::homeScreen);
        home = std::make_unique<HomeScreen>(ScreenContext{*app, {}});
        // Stands in for the view: the screen only asks for focus, and the tile reports back. The
        // old tile loses the focus before the new one gets it, so two tiles are never focused at
        // once.
        QObject::connect(home.get(), &HomeScreen::focusRequested, [this](int index) {
            home->tileFocusChanged(home->highlighted(), false);
            home->tileFocusChanged(index, true);
        });
    }

    // Presses a key and lets the 50 ms focus step pass.
    void press(Key key)
    {
        // The focus moves after a delay, so checking right after the key would still see the old
        // tile.
        home->handleKeyboard(key);
        QTest::qWait(HomeScreen::kFocusStepMs + 30);
    }
};

TEST_F(HomeScreenTest, TheFirstArrowOnlyHighlightsLiveTv)
{
    for (Key key : {Key::Down, Key::Right, Key::Tab}) {
        // Each key needs a screen on which nothing is highlighted yet. The connection made in
        // SetUp ended with the old screen, so it is made again.
        home = std::make_unique<HomeScreen>(ScreenContext{*app, {}});
        QObject::connect(home.get(), &HomeScreen::focusRequested,
                         [this](int index) { home->tileFocusChanged(index, true); });
        press(key);
        EXPECT_EQ(home->highlighted(), 0) << key;
    }
}

TEST_F(HomeScreenTest, ArrowsFollowTheGroups)
{
    // Each case is a start tile, a key and the tile expected. Tiles 1 and 2 form one group, with 3
    // to the right of 1 and 4 to the right of 2; Right from 4 goes to 7, not 5, and Left from 5 or
    // 6 returns to 3. Where both numbers are equal, the key has nowhere to go and the highlight
    // must stay.
    const struct {
        int from;
        Key key;
        int to;
    } cases[] = {
        {0, Key::Right, 1}, {1, Key::Right, 3}, {2, Key::Right, 4}, {3, Key::Right, 5}, {4, Key::Right, 7},
        {5, Key::Left, 3},  {6, Key::Left, 3},  {7, Key::Left, 4},  {8, Key::Left, 4},  {3, Key::Left, 1},
        {4, Key::Left, 2},  {1, Key::Left, 0},  {2, Key::Left, 0},  {1, Key::Down, 2},  {2, Key::Down, 2},
        {5, Key::Down, 6},  {8, Key::Down, 8},  {0, Key::Down, 0},  {0, Key::Up, 0},    {4, Key::Up, 3},
        {7, Key::Tab, 8},   {8, Key::Tab, 8},   {0, Key::Left, 0},  {5, Key::Right, 5},
    };
    for (const auto &c : cases) {
        // Sets the start anew for every case, so one failing case does not spoil the next.
        home->hoverTile(c.from); // highlights and focuses, as the pointer does
        QTest::qWait(1);
        press(c.key);
        EXPECT_EQ(home->highlighted(), c.to) << "from " << c.from << " key " << c.key;
    }
}

TEST_F(HomeScreenTest, EnterActsOnlyOnAFocusedTileAndOpensASectionOnce)
{
    press(Key::Enter);
    EXPECT_EQ(app->router().stack(), QStringList{PageTable::homeScreen}) << "nothing focused: nothing happens";

    press(Key::Down); // Live TV
    press(Key::Enter);
    // The channels page is already on the stack, so this call must not push a second one.
    home->activate(0); // a second click while the section opens
    EXPECT_EQ(app->router().stack(), QStringList({PageTable::homeScreen, PageTable::channelsScreen}));

    app->router().pop();
    home->activate(HomeScreen::Series);
    EXPECT_EQ(app->router().top(), PageTable::contentScreen) << "closing the section lets the next one open";
    EXPECT_EQ(app->router().topArguments().value("kind"), "series");
    app->router().pop();
}

TEST_F(HomeScreenTest, EscapeAndTheExitTileAskFirst)
{
    press(Key::Escape);
    ASSERT_TRUE(app->dialogs().yesNo());
    EXPECT_EQ(app->dialogs().yesNo()->message(), app->strings().text("exit_description"));
    // Button 0 declines, which also leaves no dialog open in the shared shell.
    app->dialogs().yesNo()->onClickBtn(0); // Cancel
    EXPECT_FALSE(app->dialogs().yesNo());
}

TEST_F(HomeScreenTest, UpdateOfferUnlessThisIsTheLatestVersion)
{
    auto notice = std::make_shared<NotificationModel>();
    notice->id = "n1";
    const QList<NotificationModelPtr> offered{notice};
    // Version 1.0.0 is the latest here, so the list comes back with its one notice.
    EXPECT_EQ(HomeScreen::withUpdateOffer(offered, "1.0.0", "t", "m").size(), 1);

    const auto withOffer = HomeScreen::withUpdateOffer(offered, "0.1.0", "New", "Version @version now");
    ASSERT_EQ(withOffer.size(), 2);
    // The offer goes to the front, and @version is filled with the latest version, not with the
    // 0.1.0 passed in. Its fixed id is how an offer already in the list is recognised.
    EXPECT_EQ(withOffer[0]->id, NotificationModel::updateAppId);
    EXPECT_EQ(withOffer[0]->message, "Version 1.0.0 now");
    EXPECT_EQ(HomeScreen::withUpdateOffer(withOffer, "0.1.0", "New", "m").size(), 2) << "offered once";
    EXPECT_EQ(HomeScreen::withUpdateOffer({}, "0.1.0", "New", "m").size(), 1) << "also after clearing all";
}

TEST_F(HomeScreenTest, AFailedUpdateDownloadClosesTheDialogQuietly)
{
    // The test settings point the download base at this machine, where no installer is published.
    QSignalSpy closed(home.get(), &HomeScreen::notificationDialogCloseRequested);
    home->downloadUpdate();
    // The progress dialog is up as soon as the call returns, before the download has had a chance
    // to fail.
    EXPECT_TRUE(app->dialogs().progressVisible());
    ASSERT_TRUE(closed.wait(15000));
    EXPECT_FALSE(app->dialogs().progressVisible());
    EXPECT_EQ(app->router().stack(), QStringList{PageTable::homeScreen});
}

TEST(WindowMetrics, LargeLayoutNeedsMoreThan1400By800)
{
    // Both limits are exclusive and both must be passed: a width of exactly 1400 fails whatever
    // the height, and a height of exactly 800 fails even at 1920 wide.
    EXPECT_FALSE(UtilRepository::isFullScreen(1400, 900));
    EXPECT_TRUE(UtilRepository::isFullScreen(1401, 801));
    EXPECT_FALSE(UtilRepository::isFullScreen(1920, 800));
}

} // namespace
