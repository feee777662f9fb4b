#pragma once

// The detail screens without a window: the player tests' catalogue, an Xtream
// account whose player API is a local server answering detail requests, a web
// page opener that only records, and pages pushed as the browsers push them.

#include "ui/fake_players.h"
#include "ui/player_test_catalogue.h"
#include "ui/test_app_shell.h"

#include "session/playlist_session.h"
#include "support/static_http_server.h"
#include "ui/dialogs/toast_queue.h"
#include "ui/screens/screen_context.h"
#include "ui/navigation/page_table.h"

#include <QTest>
#include <gtest/gtest.h>

struct DetailScreenFixture : ::testing::Test {
    MyApp *app = testAppShell();
    StaticHttpServer provider;
    QStringList openedPages;

    void SetUp() override
    {
        ASSERT_TRUE(app);
        ASSERT_TRUE(PlayerTestCatalogue::load(*app));
        // As the app has it when a series opens: the last one was cleared on leaving.
        app->episodsBloc()->clear();
        useAccount(false);
        app->setUrlOpener([this](const QUrl &url) { openedPages << QString::fromUtf8(url.toEncoded()); });
    }
    void TearDown() override
    {
        app->setUrlOpener({});
        app->session().setAccount(testProviderAccount());
        app->episodsBloc()->clear();
        app->router().replaceAll(PageTable::homeScreen);
    }

    void useAccount(bool m3u)
    {
        ProviderAccount account = testProviderAccount();
        account.apiUrl = provider.baseUrl() + QStringLiteral("/player_api.php?username=u&password=p");
        account.isM3uPlaylist = m3u;
        app->session().setAccount(account);
    }
    // The request path of a detail request: action get_vod_info or get_series_info.
    static QString detailPath(const QString &action, const QString &id)
    {
        const QString key = action == u"get_vod_info" ? QStringLiteral("vod_id") : QStringLiteral("series_id");
        return QStringLiteral("/player_api.php?username=u&password=p&action=%1&%2=%3").arg(action, key, id);
    }
    void answer(const QString &action, const QString &id, const QByteArray &body)
    {
        provider.set(detailPath(action, id), {200, body, {}});
    }

    template <class Screen> std::unique_ptr<Screen> open(const QString &page, const QString &id)
    {
        app->router().replaceAll(PageTable::homeScreen);
        const QVariantMap arguments{{QStringLiteral("id"), id}};
        app->router().push(page, arguments);
        auto screen = std::make_unique<Screen>(ScreenContext{*app, arguments});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->loading(); }, 3000));
        return screen;
    }

    // Shown now, or after the toasts waiting before it.
    bool toastShows(const QString &text)
    {
        return QTest::qWaitFor([&] { return app->dialogs().toasts()->current() == text; }, 3500);
    }
    int playersOpened() const { return int(app->router().stack().count(PageTable::playerScreen)); }
};
