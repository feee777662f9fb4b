// The message of a playlist whose catalogue could not be loaded, without a window:
// what it says, its keys, that it waits for the splash screen to go, what Retry and
// Change Playlist do, and the toast when the saved copy stands in.
#include "ui/test_app_shell.h"

#include "blocs/content_bloc.h"
#include "blocs/playlist_bloc.h"
#include "repositories/content_repository.h"
#include "session/playlist_session.h"
#include "support/static_http_server.h"
#include "ui/focus/physical_key.h"
#include "ui/navigation/page_table.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using Key = PhysicalKey::Key;

const QByteArray kPlaylist =
    "#EXTM3U\n#EXTINF:-1 tvg-name=\"One\" group-title=\"News\",One\nhttp://127.0.0.1:1/one.ts\n";

struct LoadFailureNoticeTest : ::testing::Test {
    MyApp *app = testAppShell();
    StaticHttpServer server; // answers 404 for what it was not given

    void SetUp() override
    {
        ASSERT_TRUE(app);
        app->router().replaceAll(PageTable::homeScreen);
    }

    void TearDown() override
    {
        if (LoadFailureDialog *dialog = app->dialogs().loadFailure())
            dialog->onClickBtn(0);
        app->dialogs().closeProgressing();
        app->contentBloc()->clear(); // no failed load left for the next test
    }

    LoadFailureDialog *message() const { return app->dialogs().loadFailure(); }

    // Makes a playlist at url the only one, selects it as a Connect does and waits for its load.
    QString selectAt(const QString &url)
    {
        // A box of its own each time: no playlist saved before answers in the server's place.
        static int playlists = 0;
        auto playlist = std::make_shared<PlayListModel>();
        playlist->id = QStringLiteral("lf%1").arg(++playlists);
        playlist->name = playlist->id;
        playlist->url = url;
        app->playListBloc()->updatePlayLists({playlist});
        EXPECT_TRUE(QTest::qWaitFor([&] { return app->playListBloc()->state().playlists.size() == 1; }));
        QCoro::waitFor(app->session().selectPlayList(playlist->id));
        waitForLoad();
        return playlist->id;
    }

    // After a selection, which has started the load.
    void waitForLoad()
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const ContentProcessStatus status = app->contentBloc()->state().status;
                return status == ContentProcessStatus::LOADED || status == ContentProcessStatus::FAILED;
            },
            10000));
    }
};

TEST_F(LoadFailureNoticeTest, TheMessageSaysWhyWhereAndEscapeChangesThePlaylist)
{
    selectAt(server.baseUrl() + "/get.php?username=me&password=secret&output=ts");
    ASSERT_TRUE(message());
    const AppStrings &strings = app->strings();
    EXPECT_EQ(message()->title(), strings.text("load_failed"));
    // The address names an account: its login found nothing, and so did the playlist after it.
    EXPECT_EQ(message()->message(), strings.text("load_failed_not_found"));
    EXPECT_EQ(message()->address(), server.baseUrl() + "/player_api.php");
    EXPECT_EQ(message()->noTitle(), strings.text("change_playlist"));
    EXPECT_EQ(message()->yesTitle(), strings.text("retry"));
    EXPECT_EQ(message()->selected(), 1) << "Retry, for Enter";

    message()->handleKey(Key::Left);
    EXPECT_EQ(message()->selected(), 0);
    message()->handleKey(Key::Escape);
    EXPECT_FALSE(message());
    EXPECT_EQ(app->router().stack(), QStringList({PageTable::homeScreen, PageTable::playlistScreen}));
}

TEST_F(LoadFailureNoticeTest, RetryLoadsTheSamePlaylistAgainAndGoesHome)
{
    app->router().push(PageTable::playlistScreen);
    const QString id = selectAt(server.baseUrl() + "/list.m3u");
    ASSERT_TRUE(message());
    EXPECT_EQ(message()->message(), app->strings().text("load_failed_not_found"));

    server.set("/list.m3u", {200, kPlaylist, {}});
    message()->handleKey(Key::Enter);
    EXPECT_FALSE(message());
    EXPECT_TRUE(app->dialogs().progressVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->contentBloc()->state().status == ContentProcessStatus::LOADED; }));
    EXPECT_EQ(app->contentBloc()->state().channels.size(), 1);
    EXPECT_FALSE(app->dialogs().progressVisible());
    EXPECT_EQ(app->router().stack(), QStringList({PageTable::homeScreen}));
    EXPECT_FALSE(message());
    EXPECT_EQ(app->playListBloc()->state().selectedPlaylistId, id);
}

TEST_F(LoadFailureNoticeTest, TheMessageWaitsForTheSplashScreenToGo)
{
    app->router().replaceAll(PageTable::splashScreen);
    selectAt(server.baseUrl() + "/list.m3u");
    EXPECT_FALSE(message()) << "start-up goes home first";
    app->router().replaceAll(PageTable::homeScreen);
    ASSERT_TRUE(message());
    EXPECT_EQ(message()->message(), app->strings().text("load_failed_not_found"));
}

TEST_F(LoadFailureNoticeTest, ASavedCopyStandingInIsAToastNotAMessage)
{
    server.set("/list.m3u", {200, kPlaylist, {}});
    const QString url = server.baseUrl() + "/list.m3u";
    selectAt(url);
    ASSERT_EQ(app->contentBloc()->state().channels.size(), 1);
    // Home's reload, and the server gone meanwhile.
    app->services().get<ContentRepository>().clearLocalContentsData();
    server.clear();
    QCoro::waitFor(app->session().selectPlayList(app->playListBloc()->state().selectedPlaylistId));
    waitForLoad();
    EXPECT_EQ(app->contentBloc()->state().status, ContentProcessStatus::LOADED);
    EXPECT_EQ(app->contentBloc()->state().channels.size(), 1);
    EXPECT_FALSE(message());
    EXPECT_EQ(app->dialogs().toasts()->lastShown(), app->strings().text("load_failed_kept"));
}

} // namespace
