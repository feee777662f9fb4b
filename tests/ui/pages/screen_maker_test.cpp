// The screens pages are made with: each page's controller class, given the page's
// own arguments rather than those of whatever page is on top.
#include "ui/fake_players.h"
#include "ui/test_app_shell.h"

#include "session/playlist_session.h"
#include "ui/navigation/page_table.h"
#include "ui/pages/screen_maker.h"
#include "ui/screens/content_screen.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct ScreenMakerTest : ::testing::Test {
    MyApp *app = testAppShell();
    FakePlayerEngine *engine = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(app);
        useFakePlayers(*app, engine);
        // An M3U account: the detail screens ask no provider.
        ProviderAccount account = testProviderAccount();
        account.isM3uPlaylist = true;
        app->session().setAccount(account);
    }
    void TearDown() override { app->setPlayerFactory({}); }
};

TEST_F(ScreenMakerTest, EveryPageGetsTheControllerItsRowNames)
{
    for (const Page &page : PageTable::pages()) {
        const std::unique_ptr<QObject> screen(ScreenMaker::screenFor(page.name, {*app, {}}));
        ASSERT_TRUE(screen) << page.name.toStdString();
        EXPECT_EQ(QString::fromLatin1(screen->metaObject()->className()), page.controller);
    }
    EXPECT_EQ(ScreenMaker::screenFor(QStringLiteral("Nowhere"), {*app, {}}), nullptr);
}

TEST_F(ScreenMakerTest, AScreenReadsItsOwnArgumentsNotTheTopPages)
{
    app->router().replaceAll(PageTable::homeScreen);
    app->router().push(PageTable::contentScreen, {{"kind", "movie"}});
    const std::unique_ptr<QObject> series(
        ScreenMaker::screenFor(PageTable::contentScreen, {*app, {{QStringLiteral("kind"), QStringLiteral("series")}}}));
    ASSERT_TRUE(qobject_cast<ContentScreen *>(series.get()));
    EXPECT_TRUE(qobject_cast<ContentScreen *>(series.get())->series());
    app->router().replaceAll(PageTable::homeScreen);
}

} // namespace
