// The movie detail screen without a window: where each field comes from, the type
// rule of the detail answer, one player at a time, the favourite toggle, the
// trailer page, the keys over the buttons, the other player, and M3U playlists that
// ask for nothing.
#include "ui/screens/detail_screen_fixture.h"

#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/stand_in_player.h"
#include "ui/focus/physical_key.h"
#include "ui/screens/content_detail_screen.h"
#include "ui/screens/player_screen.h"

namespace {

using Key = PhysicalKey::Key;
using namespace PlayerTestCatalogue;

// Drives the movie detail controller with no window and checks what it leaves behind in the shared
// app: its own fields, the router's stack, the toasts and the recorded web pages. The film member
// points at the catalogue's own record, so a test changes the record through it and the screen
// finds the same values by id. Details come from the local server, so the answer and the record
// must be set before open(), which builds the screen and returns once loading has ended. Storage,
// search path and account are changed by the tests that depend on them.
struct ContentDetailScreenTest : DetailScreenFixture {
    ContentModelPtr film;

    void SetUp() override
    {
        // A fatal assertion in the base only leaves the base's SetUp. This wrapper stops here too,
        // before a null app is dereferenced.
        ASSERT_NO_FATAL_FAILURE(DetailScreenFixture::SetUp());
        film = movie(*app, "Film A");
        ASSERT_TRUE(film);
        film->rating = QStringLiteral("7.5");
        film->trailer.clear();
        film->liked = false;
    }
    std::unique_ptr<ContentDetailScreen> open()
    {
        // The qualified name is needed because this open() hides the base template of the same
        // name.
        return DetailScreenFixture::open<ContentDetailScreen>(PageTable::contentDetailScreen, film->id);
    }
};

TEST_F(ContentDetailScreenTest, FieldsComeFromTheDetailsElseFromTheRecord)
{
    const struct {
        const char *body; // 404 when null: the repository answers an empty map
        const char *recordTrailer;
        const char *genre, *description, *age, *duration;
        bool trailerShown, failed;
    } cases[] = {
        {R"({"info": {"description": "", "plot": "A plot", "genre": "Drama", "director": "Ann", "age": 16,
                      "duration": "01:30:00", "youtube_trailer": "tr1", "releasedate": "2020-01-01"}})",
         "", "Drama", "A plot", "+16", "01:30:00", true, false},
        {R"({"info": {"description": "Told", "plot": "Plot", "age": ""}})", "", "", "Told", "", "", false, false},
        {nullptr, "", "", "", "", "", false, false},
        // Last: its toast stays a second.
        {R"({"info": {"genre": 5, "description": "Told"}})", "rec", "", "", "", "", true, true},
    };
    for (const auto &c : cases) {
        // Every case asks for the same path, so the last answer has to go for the null case to
        // find none, and the request log has to be empty for the one-request check.
        provider.clear();
        if (c.body)
            answer(QStringLiteral("get_vod_info"), film->id, c.body);
        // Only the last case has a trailer in the record. Its details are rejected, so the button
        // can be shown only from this value.
        film->trailer = QString::fromUtf8(c.recordTrailer);
        auto screen = open();
        SCOPED_TRACE(c.body ? c.body : "no answer");
        EXPECT_EQ(provider.requests(), QStringList{detailPath(QStringLiteral("get_vod_info"), film->id)});
        EXPECT_EQ(screen->title(), QStringLiteral("Film A"));
        EXPECT_EQ(screen->ratingText(), QStringLiteral("7.5/10"));
        // The ten-point rating is halved for five stars: 7.5 gives 3.75.
        EXPECT_DOUBLE_EQ(screen->stars(), 3.75);
        EXPECT_EQ(screen->genre(), QString::fromUtf8(c.genre));
        EXPECT_EQ(screen->description(), QString::fromUtf8(c.description));
        // The plus sign comes only with a value: the number 16 gives "+16", while an empty age
        // stays empty.
        EXPECT_EQ(screen->ageText(), QString::fromUtf8(c.age));
        EXPECT_EQ(screen->duration(), QString::fromUtf8(c.duration));
        EXPECT_EQ(screen->trailerShown(), c.trailerShown);
        // A genre of 5 is not text and rejects the whole answer: even the valid description "Told"
        // is dropped and the toast appears. A missing answer leaves fields just as empty but
        // raises no such toast.
        if (c.failed)
            EXPECT_TRUE(toastShows(ContentDetailScreen::kFailedToast));
        else
            EXPECT_NE(app->dialogs().toasts()->current(), ContentDetailScreen::kFailedToast);
    }
}

TEST_F(ContentDetailScreenTest, EnterTwiceOpensOnePlayerAndAnotherOnceItIsClosed)
{
    auto screen = open();
    EXPECT_TRUE(screen->handleKeyboard(Key::Enter));
    screen->handleKeyboard(Key::Enter);
    // The direct call meets the same guard as the key, so three attempts leave one player on the
    // stack.
    screen->watchNow();
    EXPECT_EQ(playersOpened(), 1);
    EXPECT_EQ(app->router().topArguments(), (QVariantMap{{"contentType", PlayerScreen::kMovie}, {"id", film->id}}));

    // Closing the player makes this page the top again, which lets the next Enter through. The
    // count is 1 afterwards because the first player has left the stack.
    app->router().pop();
    screen->handleKeyboard(Key::Enter);
    EXPECT_EQ(playersOpened(), 1);
    EXPECT_EQ(app->router().top(), PageTable::playerScreen);
}

TEST_F(ContentDetailScreenTest, ArrowsReachTheButtonsAndEnterPressesThem)
{
    answer(QStringLiteral("get_vod_info"), film->id, R"({"info": {"youtube_trailer": "tr 1"}})");
    auto screen = open();
    EXPECT_EQ(screen->highlightedButton(), DetailButton::None);
    // With nothing highlighted, an arrow only reveals the current button and does not move: None
    // becomes WatchNow, not Favorite.
    screen->handleKeyboard(Key::Right);
    EXPECT_EQ(screen->highlightedButton(), DetailButton::WatchNow) << "the first arrow shows where Enter acts";
    screen->handleKeyboard(Key::Right);
    // The buttons run OtherPlayer, Trailer, WatchNow, Favorite. The previous press already reached
    // the right end, so this one must change nothing.
    screen->handleKeyboard(Key::Right);
    EXPECT_EQ(screen->highlightedButton(), DetailButton::Favorite) << "no wrap-around";

    screen->handleKeyboard(Key::Enter);
    EXPECT_TRUE(screen->liked());
    EXPECT_TRUE(film->liked);
    EXPECT_TRUE(toastShows(ContentDetailScreen::kLikedToast));
    // Called directly, the toggle takes back what Enter did, with its own toast.
    screen->toggleFavorite();
    EXPECT_FALSE(screen->liked());
    EXPECT_TRUE(toastShows(ContentDetailScreen::kUnlikedToast));

    // Two steps left of Favorite is Trailer, past WatchNow. The Up that follows must not move the
    // highlight.
    screen->handleKeyboard(Key::Left);
    screen->handleKeyboard(Key::Left);
    screen->handleKeyboard(Key::Up);
    EXPECT_EQ(screen->reportState().value("button").toString(), QStringLiteral("Trailer"));
    screen->handleKeyboard(Key::Enter);
    // The space in "tr 1" must reach the opener as %20, so the id is encoded and not pasted into
    // the address raw.
    EXPECT_EQ(openedPages, QStringList{"https://www.youtube.com/watch?v=tr%201"});
    EXPECT_EQ(playersOpened(), 0);

    screen->handleKeyboard(Key::Escape);
    EXPECT_EQ(app->router().top(), PageTable::homeScreen);
}

TEST_F(ContentDetailScreenTest, AnM3uMovieAsksForNothingAndShowsNoSpinner)
{
    // SetUp chose the Xtream account, so the switch has to come before the screen is built.
    useAccount(true);
    film->trailer = QStringLiteral("rec");
    // Built without open(), which waits for loading to end and would hide a spinner shown at the
    // start.
    ContentDetailScreen screen({*app, {{"id", film->id}}});
    EXPECT_FALSE(screen.loading());
    // Gives a stray request time to reach the server, so that the empty log means something.
    QTest::qWait(50);
    EXPECT_TRUE(provider.requests().isEmpty());
    EXPECT_TRUE(screen.trailerShown());
    EXPECT_EQ(screen.ratingText(), QStringLiteral("7.5/10"));
}

// Left of the trailer: the other player's button, which hands the movie over with the
// playlist's agent, and leaves this screen as it was.
TEST_F(ContentDetailScreenTest, TheOtherPlayerButtonHandsTheMovieOver)
{
    StandInPlayer vlc(QStringLiteral("vlc"));
    const SearchPathOverride path(vlc.folder(), true);
    app->services().get<StorageRepository>().saveCoreData(StorageKeys::externalPlayer, QString());
    answer(QStringLiteral("get_vod_info"), film->id, R"({"info": {"youtube_trailer": "tr 1"}})");
    auto screen = open();
    // Right reveals WatchNow, two Lefts pass Trailer to OtherPlayer, and the last Left finds the
    // end of the row.
    for (Key key : {Key::Right, Key::Left, Key::Left, Key::Left})
        screen->handleKeyboard(key);
    EXPECT_EQ(screen->highlightedButton(), DetailButton::OtherPlayer) << "no wrap-around";
    EXPECT_EQ(screen->reportState().value("button").toString(), QStringLiteral("OtherPlayer"));
    screen->handleKeyboard(Key::Enter);
    const QString url = "http://127.0.0.1:9/movie/u/p/" + film->id + '.' + film->extension;
    EXPECT_EQ(vlc.argumentLine(5000), StandInPlayer::lineOf({url, ":http-user-agent=Agent/1", ":meta-title=Film A"}));
    EXPECT_TRUE(toastShows(QStringLiteral("Opened in vlc")));
    // The movie went to another program, so no player page was pushed. The Right below shows that
    // the screen still takes keys.
    EXPECT_EQ(playersOpened(), 0);
    screen->handleKeyboard(Key::Right);
    EXPECT_EQ(screen->highlightedButton(), DetailButton::Trailer);
}

TEST_F(ContentDetailScreenTest, WithoutAPlayerOrWithOneThatCannotStartAToastSaysSo)
{
    QTemporaryDir empty;
    // With an empty folder as the search path, a player installed on the machine cannot change the
    // result. The folder is declared first so that it outlives the override.
    const SearchPathOverride path(empty.path(), true);
    const struct {
        QString stored;
        const char *toast;
    } cases[] = {
        {QString(), "No other player: name one in the live channel settings"},
        {empty.filePath(QStringLiteral("gone/celluloid")), "celluloid could not be started"},
    };
    // The second case names a program in a folder that does not exist, so starting it fails. The
    // toast gives only the file name, "celluloid", not the path.
    for (const auto &c : cases) {
        app->services().get<StorageRepository>().saveCoreData(StorageKeys::externalPlayer, c.stored);
        auto screen = open();
        screen->openInOtherPlayer();
        // The wait also covers the first case's toast, which may still be showing when the second
        // is queued.
        EXPECT_TRUE(toastShows(QString::fromUtf8(c.toast))) << c.toast;
    }
}

} // namespace
