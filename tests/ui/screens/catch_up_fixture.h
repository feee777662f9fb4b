/*
 * Puts the shared app shell on an Xtream account whose answers come from a server inside the test
 * process. SetUp builds the JSON from the current clock, registers it under the exact request
 * paths, then stores the locked category and the account before it loads the catalogue. It waits
 * until the channels have arrived, installs the fake players and leaves the router on the home
 * screen, from which a test pushes its own page. TearDown undoes the router, search and player
 * changes on the shell.
 */
#pragma once

// A small Xtream catalogue for the catch-up screens, served on 127.0.0.1, and a
// scripted engine. Categories: "News" (ABC News and Daily with archive, Plain
// without), "Music" (no archive channel), "Sport" (archive, locked) and "Kids"
// (archive). ABC News's guide, relative to the start of today T and now N:
//   a  yesterday 01:00-02:00   archive
//   b  yesterday 02:00-03:00   archive
//   c  T-1h .. N+1h            on air, started yesterday
//   e  T .. T+60 s             archive (today)
//   d  N+1h .. N+2h            still to come
// Daily's guide holds yesterday's two programmes only.
// With withAdult set before SetUp, also "XXX Night" (the archive channel Blue) and
// the archive channel "xxx Late" in Kids.

#include "ui/fake_players.h"
#include "ui/test_app_shell.h"

#include "blocs/content_bloc.h"
#include "runtime/service_registry.h"
#include "session/playlist_session.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "support/fake_player_engine.h"
#include "support/static_http_server.h"
#include "ui/navigation/page_table.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QTest>
#include <gtest/gtest.h>

// The server is a member, not a local of SetUp, because guides are requested later, when a test
// opens a screen. The shell is a plain pointer that the fixture doesn't own, so whatever a test
// changes on it has to be put back.
struct CatchUpFixture : ::testing::Test {
    // Both the registered paths and the account's apiUrl are built from this, so a request that
    // appends "&action=..." meets its answer.
    static inline const QString kApi = QStringLiteral("/player_api.php?username=u&password=p");

    MyApp *app = testAppShell();
    // Null at first; useFakePlayers takes it in SetUp, and a test checks it before reading what
    // was opened.
    FakePlayerEngine *engine = nullptr;
    StaticHttpServer server;
    qint64 todayStart = 0;
    // Read once, so that the guide's times and the days a test expects come from the same instant.
    qint64 now = 0;
    // A derived fixture has to set this in its constructor: SetUp reads it for the catalogue and
    // again for the channel count it waits for, 8 instead of 6.
    bool withAdult = false;

    // One guide entry as JSON. The id stays readable so that tests can compare it, and the title
    // is the same id in base64, as Xtream sends titles: "a" becomes "YQ==".
    static QByteArray listing(const char *id, qint64 start, qint64 stop, bool archive)
    {
        // Local time without a zone, on the same clock as todayStart and day(), so that a
        // programme falls on the day the tests compute.
        const auto text = [](qint64 t) {
            return QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        };
        return QByteArray(R"({"id":")") + id + R"(","title":")" + QByteArray(id).toBase64() + R"(","start":")"
               + text(start) + R"(","end":")" + text(stop) + R"(","has_archive":)" + (archive ? "1" : "0") + "}";
    }

    void SetUp() override
    {
        ASSERT_TRUE(app);
        now = QDateTime::currentSecsSinceEpoch();
        todayStart = QDateTime(QDate::currentDate(), QTime(0, 0)).toSecsSinceEpoch();
        const qint64 yesterday = todayStart - 86400;
        // Run at 12:00, "c" lasts from 23:00 yesterday to 13:00 and so belongs to both days, "e"
        // from 00:00 to 00:01 and "d" from 13:00 to 14:00. From 23:00 on, "d" starts after
        // midnight and belongs to tomorrow.
        const QByteArray abc = "[" + listing("a", yesterday + 3600, yesterday + 7200, true) + ","
                               + listing("b", yesterday + 7200, yesterday + 10800, true) + ","
                               + listing("c", todayStart - 3600, now + 3600, false) + ","
                               + listing("e", todayStart, todayStart + 60, true) + ","
                               + listing("d", now + 3600, now + 7200, false) + "]";
        const QByteArray daily = "[" + listing("a2", yesterday + 3600, yesterday + 7200, true) + ","
                                 + listing("b2", yesterday + 7200, yesterday + 10800, true) + "]";
        server.set(kApi + "&action=get_simple_data_table&stream_id=1", {200, R"({"epg_listings":)" + abc + "}", {}});
        server.set(kApi + "&action=get_simple_data_table&stream_id=2", {200, R"({"epg_listings":)" + daily + "}", {}});
        // The adult fragments begin with a comma because they are appended to the last fixed
        // entry, before the closing bracket.
        const QByteArray adultCategory =
            withAdult ? QByteArray(R"(,{"category_id":"14","category_name":"XXX Night","parent_id":0})") : "";
        const QByteArray adultChannels =
            withAdult ? QByteArray(R"(,{"num":7,"name":"Blue","stream_id":7,"category_id":"14","tv_archive":1})"
                                   R"(,{"num":8,"name":"xxx Late","stream_id":8,"category_id":"13","tv_archive":1})")
                      : "";
        server.set(kApi + "&action=get_live_categories",
                   {200,
                    R"([{"category_id":"10","category_name":"News","parent_id":0},)"
                    R"({"category_id":"11","category_name":"Music","parent_id":0},)"
                    R"({"category_id":"12","category_name":"Sport","parent_id":0},)"
                    R"({"category_id":"13","category_name":"Kids","parent_id":0})"
                        + adultCategory + "]",
                    {}});
        server.set(kApi + "&action=get_live_streams",
                   {200,
                    R"([{"num":1,"name":"ABC News","stream_id":1,"category_id":"10","tv_archive":1},)"
                    R"({"num":2,"name":"Daily","stream_id":2,"category_id":"10","tv_archive":1},)"
                    R"({"num":3,"name":"Plain","stream_id":3,"category_id":"10","tv_archive":0},)"
                    R"({"num":4,"name":"Tunes","stream_id":4,"category_id":"11","tv_archive":0},)"
                    R"({"num":5,"name":"Match","stream_id":5,"category_id":"12","tv_archive":1},)"
                    R"({"num":6,"name":"Toons","stream_id":6,"category_id":"13","tv_archive":1})"
                        + adultChannels + "]",
                    {}});
        for (const char *id : {"7", "8"})
            server.set(kApi + "&action=get_simple_data_table&stream_id=" + id,
                       {200, R"({"epg_listings":)" + daily + "}", {}});

        auto &storage = app->services().get<StorageRepository>();
        QCoro::waitFor(storage.initDataStroage(QStringLiteral("catch-up-test")));
        // 12 is Sport's category id. It is stored after the test's own storage is opened and
        // before the catalogue loads.
        storage.saveStringData(StorageKeys::lockedKey(ContentsType::channel), QStringLiteral("12"));
        ProviderAccount account = testProviderAccount();
        account.apiUrl = server.baseUrl() + kApi;
        app->session().setAccount(account);
        app->contentBloc()->loadContents();
        const int channels = withAdult ? 8 : 6;
        // Loading goes on in the event loop, so this polls for up to about 4 seconds; the
        // assertion after it turns a timeout into a failure.
        for (int i = 0; i < 200 && app->contentBloc()->state().channels.size() != channels; ++i)
            QTest::qWait(20);
        ASSERT_EQ(app->contentBloc()->state().channels.size(), channels);
        useFakePlayers(*app, engine);
        app->router().replaceAll(PageTable::homeScreen);
    }

    void TearDown() override
    {
        // Dropping the factory keeps later players from using this fixture's engine. The short
        // wait lets pending events run while the server still exists.
        app->router().replaceAll(PageTable::homeScreen);
        app->contentBloc()->clearSearch(true);
        app->setPlayerFactory({});
        QTest::qWait(20);
    }

    static QString day(qint64 epochSeconds)
    {
        return QDateTime::fromSecsSinceEpoch(epochSeconds).toString(QStringLiteral("yyyy-MM-dd"));
    }
};
