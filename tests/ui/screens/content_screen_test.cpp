// The movies and series browser without a window, over a small M3U catalogue: the key
// map of both panes and its ends, the PIN rules, where opening an item leads, the
// double-open guard and flags that change in place.
#include "ui/test_app_shell.h"

#include "blocs/content_bloc.h"
#include "blocs/episods_bloc.h"
#include "repositories/player_repository.h"
#include "runtime/service_registry.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/static_http_server.h"
#include "ui/focus/physical_key.h"
#include "ui/navigation/page_table.h"
#include "ui/screens/content_screen.h"

#include <QCoro/QCoroTask>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Key = PhysicalKey::Key;

// Movies in All, in this order: Alpha, Beta, Delta, Eps, Zeta, xxx Gamma, Eta.
// Categories: continue-watching, all, favorites, Drama, Comedy, Adult.
const char *const kPlaylist = "#EXTM3U\n"
                              "#EXTINF:-1 tvg-name=\"Alpha\" group-title=\"Drama\",Alpha\n"
                              "http://127.0.0.1:9/movie/u/p/1.mp4\n"
                              "#EXTINF:-1 tvg-name=\"Beta\" group-title=\"Drama\",Beta\n"
                              "http://127.0.0.1:9/movie/u/p/2.mp4\n"
                              "#EXTINF:-1 tvg-name=\"Delta\" group-title=\"Comedy\",Delta\n"
                              "http://127.0.0.1:9/movie/u/p/3.mp4\n"
                              "#EXTINF:-1 tvg-name=\"Eps\" group-title=\"Comedy\",Eps\n"
                              "http://127.0.0.1:9/movie/u/p/4.mp4\n"
                              "#EXTINF:-1 tvg-name=\"Zeta\" group-title=\"Adult\",Zeta\n"
                              "http://127.0.0.1:9/movie/u/p/5.mp4\n"
                              "#EXTINF:-1 tvg-name=\"xxx Gamma\" group-title=\"Drama\",xxx Gamma\n"
                              "http://127.0.0.1:9/movie/u/p/6.mp4\n"
                              "#EXTINF:-1 tvg-name=\"Eta\" group-title=\"Adult\",Eta\n"
                              "http://127.0.0.1:9/movie/u/p/7.mp4\n"
                              "#EXTINF:-1 tvg-name=\"Show S01E01\" group-title=\"Shows\",Show S01E01\n"
                              "http://127.0.0.1:9/series/u/p/8.mp4\n"
                              "#EXTINF:-1 tvg-name=\"Show S01E02\" group-title=\"Shows\",Show S01E02\n"
                              "http://127.0.0.1:9/series/u/p/9.mp4\n";

// Loads a small playlist from a local server into the shared app's content bloc, then drives a
// movies or series browser with keys and reads back its selection, the router and the PIN dialog.
// SetUp prepares storage and account before loading, and opens the movie browser only once the
// catalogue has arrived. The expectations count key presses, so they depend on the order of the
// playlist and of the categories. Movie records belong to the app and not to the screen, so tests
// that change progress or likes put them back.
struct ContentScreenTest : ::testing::Test {
    MyApp *app = testAppShell();
    std::unique_ptr<ContentScreen> screen;

    void SetUp() override
    {
        ASSERT_TRUE(app);
        auto &storage = app->services().get<StorageRepository>();
        // Blocks until storage is ready, since the next lines write to it.
        QCoro::waitFor(storage.initDataStroage(QStringLiteral("content-test")));
        // A saved order would move the categories, and the tests reach them by counting presses.
        storage.saveListData(StorageKeys::categoryOrderMovie, {});
        app->services().get<PlayerRepository>().setAccount(ProviderAccount{.isM3uPlaylist = true});
        // The server lives only as long as SetUp, so the playlist has to be fully loaded before
        // this function returns.
        StaticHttpServer server;
        server.set(QStringLiteral("/vod.m3u"), {200, kPlaylist, {}});
        storage.saveStringBytes(StorageKeys::savedM3uData, QByteArray());
        app->contentBloc()->loadContents(server.baseUrl() + QStringLiteral("/vod.m3u"));
        // Loading is asynchronous: this polls for up to 100 times 20 ms, about two seconds, and
        // leaves the verdict to the assertions below.
        for (int i = 0; i < 100 && app->contentBloc()->state().movies.size() != 7; ++i)
            QTest::qWait(20);
        ASSERT_EQ(app->contentBloc()->state().movies.size(), 7);
        // The playlist has nine entries: seven movies, and two episodes of Show that are grouped
        // into one series.
        ASSERT_EQ(app->contentBloc()->state().series.size(), 1);
        open(QStringLiteral("movie"));
    }
    void TearDown() override
    {
        screen.reset();
        // The dialog belongs to the shared app, so a prompt left open by a failed test would still
        // be there for the next one.
        if (app->dialogs().pin())
            app->dialogs().pin()->cancel();
        QTest::qWait(20);
    }

    void open(const QString &kind)
    {
        // The old screen goes before the router changes, so two browsers never exist side by side.
        screen.reset();
        // Starts each browser from a stack of two pages, home and content. The double-open test
        // counts on this.
        app->router().replaceAll(PageTable::homeScreen);
        const QVariantMap arguments{{QStringLiteral("kind"), kind}};
        app->router().push(PageTable::contentScreen, arguments);
        screen = std::make_unique<ContentScreen>(ScreenContext{*app, arguments});
    }
    void press(Key key) { screen->handleKeyboard(key); }
    QString selected() const
    {
        // With no cell selected the index is -1. value() then yields a null pointer and the title
        // is empty, where operator[] would be out of range.
        const auto item = screen->lists().items.value(screen->itemIndex());
        return item ? item->title : QString();
    }
    QString category() const { return screen->lists().current ? screen->lists().current->title : QString(); }
    void enterPin(const char *pin)
    {
        // Guards the two calls below against a null dialog. It leaves only this helper, so the
        // calling test goes on to its own checks.
        ASSERT_NE(app->dialogs().pin(), nullptr) << "the PIN is asked";
        app->dialogs().pin()->setText(QString::fromLatin1(pin));
        app->dialogs().pin()->checkPin();
    }
};

TEST_F(ContentScreenTest, KeysOfBothPanesAndTheirEnds)
{
    EXPECT_EQ(category(), QStringLiteral("ALL")) << "All is selected first";
    EXPECT_TRUE(screen->categoryPaneActive());
    // Entering the grid selects its first cell, so two more presses go from index 0 to 2, Delta.
    press(Key::Right);
    EXPECT_EQ(selected(), QStringLiteral("Alpha"));
    press(Key::Right);
    press(Key::Right);
    EXPECT_EQ(selected(), QStringLiteral("Delta"));
    press(Key::Up); // no row above
    EXPECT_EQ(selected(), QStringLiteral("Delta"));
    // The grid has five columns here: Delta is index 2, and 2 + 5 = 7 lies past the last index, 6.
    // The move is refused and does not jump to the nearest cell.
    press(Key::Down); // one row below holds only two cells: Delta's column is empty
    EXPECT_EQ(selected(), QStringLiteral("Delta"));
    press(Key::Left);
    press(Key::Left);
    EXPECT_EQ(selected(), QStringLiteral("Alpha"));
    press(Key::Left); // from the first column back to the categories, the cell kept
    EXPECT_TRUE(screen->categoryPaneActive());
    EXPECT_EQ(screen->itemIndex(), 0);
    EXPECT_EQ(category(), QStringLiteral("ALL"));

    // ALL is category 1, so one Up reaches 0 and the second has nowhere to go. The three Downs
    // after it lead to 3, Drama.
    press(Key::Up);
    press(Key::Up); // past the first category: nothing
    EXPECT_EQ(screen->categoryIndex(), 0);
    press(Key::Down);
    press(Key::Down);
    press(Key::Down);
    EXPECT_EQ(category(), QStringLiteral("Drama"));
    EXPECT_EQ(screen->itemIndex(), -1) << "a new category starts without a cell";
    // Alpha, Beta and xxx Gamma: a title that needs the PIN is still listed and counted.
    EXPECT_EQ(screen->itemCount(), 3);

    // A large window adds one column to the five that the moves above relied on.
    screen->setLargeWindow(true);
    EXPECT_EQ(screen->columns(), 6);
}

TEST_F(ContentScreenTest, PinRulesForCategoriesAndCells)
{
    press(Key::Right); // Alpha; the cell below is "xxx Gamma"
    press(Key::Down);
    enterPin("0000");
    EXPECT_EQ(selected(), QStringLiteral("Alpha")) << "a wrong PIN moves nothing";
    // A wrong PIN leaves the dialog open, so it is cancelled before Down asks again.
    app->dialogs().pin()->cancel();
    press(Key::Down);
    enterPin("7391");
    EXPECT_EQ(selected(), QStringLiteral("xxx Gamma"));

    // Index 5 is column 0 of the second row, so Left returns to the categories with ALL still
    // current.
    press(Key::Left); // xxx Gamma is in the first column of its row
    // From category 1 this ends at 4. Drama is passed without a prompt although it holds xxx
    // Gamma: there the cell is guarded, not the category.
    for (int i = 0; i < 3; ++i)
        press(Key::Down); // favorites, Drama, Comedy
    EXPECT_EQ(category(), QStringLiteral("Comedy"));
    press(Key::Down);
    EXPECT_EQ(category(), QStringLiteral("Comedy")) << "the adult category waits for its PIN";
    enterPin("7391");
    EXPECT_EQ(category(), QStringLiteral("Adult"));
}

TEST_F(ContentScreenTest, OpeningLeadsToDetailsOrThePlayerOnce)
{
    press(Key::Right);
    press(Key::Enter);
    EXPECT_EQ(app->router().top(), PageTable::contentDetailScreen);
    EXPECT_EQ(app->router().topArguments().value("id").toString(), screen->lists().items[0]->id);
    // This screen object still receives keys while the detail page lies on top. The stack must
    // stay at home, content and detail, which is three.
    press(Key::Enter);
    EXPECT_EQ(app->router().stack().size(), 3) << "a second Enter opens nothing more";
    // Back on the browser, opening is allowed again, as the Enter on the started movie below
    // relies on.
    app->router().pop();

    // A started movie in "Resume to Watch" goes straight to the player.
    app->contentBloc()->state().movies[1]->progress = 0.4;
    // Alpha is in the first column, so Left leaves the grid and Up goes from ALL to the first
    // category. The progress is set before this because the list is computed on entering the
    // category.
    press(Key::Left);
    press(Key::Up);
    EXPECT_EQ(category(), QStringLiteral("Resume to Watch"));
    // Beta is the only movie with progress, so cell 0 must be Beta, and the id below confirms it.
    ASSERT_EQ(screen->itemCount(), 1);
    press(Key::Right);
    press(Key::Enter);
    EXPECT_EQ(app->router().top(), PageTable::playerScreen);
    EXPECT_EQ(app->router().topArguments().value("contentType").toString(), QStringLiteral("movie"));
    EXPECT_EQ(app->router().topArguments().value("id").toString(), app->contentBloc()->state().movies[1]->id);
    // The record outlives this screen, so its progress is put back.
    app->contentBloc()->state().movies[1]->progress = 0;
}

TEST_F(ContentScreenTest, AnM3uSeriesHasItsEpisodesBeforeItsPageOpens)
{
    // Replaces the movie browser that SetUp opened.
    open(QStringLiteral("series"));
    press(Key::Right);
    press(Key::Enter);
    // The page is pushed only after the episodes are loaded, so the route changes some time after
    // Enter. The loop allows about half a second.
    for (int i = 0; i < 50 && app->router().top() != PageTable::seriesDetailScreen; ++i)
        QTest::qWait(10);
    ASSERT_EQ(app->router().top(), PageTable::seriesDetailScreen);
    const QString seriesId = app->contentBloc()->state().series[0]->id;
    EXPECT_EQ(app->router().topArguments().value("id").toString(), seriesId);
    // Both episodes are there as soon as the page is on top, so the detail page does not start
    // from an empty list.
    EXPECT_EQ(app->episodsBloc()->state().episods.size(), 2);
}

TEST_F(ContentScreenTest, AFavouriteShowsAtOnceButJoinsItsCategoryAtTheNextComputation)
{
    press(Key::Down); // favorites, empty
    EXPECT_EQ(screen->itemCount(), 0);
    const ContentModelPtr beta = app->contentBloc()->state().movies[1];
    // The like goes through the bloc and not through the screen, as a change made elsewhere would.
    app->contentBloc()->liked(ContentsType::movie, beta->id, true);
    QTest::qWait(20);
    EXPECT_TRUE(beta->liked);
    EXPECT_EQ(screen->itemCount(), 0) << "the grid does not shift under the user";
    // Changing the sort mode forces the list to be computed again, and only then does Beta join
    // the favourites.
    screen->setSortMode(int(ContentLists::Sort::AToZ));
    EXPECT_EQ(screen->itemCount(), 1);
    // Takes the like back, so that no favourite is left in the shared catalogue.
    app->contentBloc()->liked(ContentsType::movie, beta->id, false);
    QTest::qWait(20);
}

} // namespace
