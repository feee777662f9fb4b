// Selecting a playlist end to end: store, provider login against the stand-in
// provider, the provider account the repositories receive, and the catalogue load
// it starts in a real ContentBloc.

#include "core/records/record_test_support.h" // PrintTo for QString
#include "runtime/app_constants.h"
#include "playlist_test_world.h"
#include "storage/storage_keys.h"
#include "support/provider_fixture.h"

#include <QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Nothing listens there: a login or download fails at once.
const QString kDeadUrlA = QStringLiteral("http://127.0.0.1:1/a.m3u");
// A second address, different from the first, lets a test tell from the account's server URL which
// of two playlists was chosen.
const QString kDeadUrlB = QStringLiteral("http://127.0.0.1:1/b.m3u");

// The id fills the first two fields. Each call makes a new object, and shared pointers compare by
// address, so two playlists built from the same values are still unequal.
PlayListModelPtr playlist(const QString &id, const QString &url)
{
    return std::make_shared<PlayListModel>(PlayListModel{id, id, url});
}

// GoogleTest builds a new fixture for each test, so each one starts with its own temporary folder,
// blocs and session, and no stored id carries over from another test.
struct PlaylistSelectionTest : ::testing::Test, PlaylistTestWorld {
    // The core store has to be open before a test reads or writes the recent id; waitFor runs the
    // event loop until the coroutine is done.
    void SetUp() override { QCoro::waitFor(storage.initCoreStorage()); }

    // TearDown runs before the fixture's members are destroyed, so the blocs and repositories are
    // still alive while these waits run the event loop.
    void TearDown() override
    {
        // The load runs on after select; it must end before the repositories go.
        waitForLoad();
        QTest::qWait(60); // lets the user state's 50 ms step finish
    }

    // Comparing the lists compares pointers, so the state must hold the very objects passed in. A
    // failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    void setPlaylists(const QList<PlayListModelPtr> &list)
    {
        playLists->updatePlayLists(list);
        ASSERT_EQ(playLists->state().playlists, list);
    }

    // Returns when the session's coroutine has finished, not when the catalogue is there: the load
    // goes on afterwards, so checks on the content state need waitForLoad() first. With goHome
    // set, the wait also covers the pause before the home screen.
    void select(const QString &id, bool goHome = false) { QCoro::waitFor(session.select(id, goHome)); }

    // Reads the store itself, not a bloc, so it shows what a later selection without an id would
    // find. An id that was never stored compares equal to QString().
    QString recentId() const { return storage.getCoreData(StorageKeys::recentPlaylistId); }

    // The user state settles on this expiry.
    bool waitForExpiry(const QString &expireAt)
    {
        // Both parts are needed: after an earlier selection the status may already be
        // EXPIRE_UPDATED with the old expiry. The event loop runs while waiting, and false comes
        // back if the pair has not appeared within two seconds.
        return QTest::qWaitFor(
            [&] {
                return user->state().status == UserProcessStatus::EXPIRE_UPDATED && user->state().expireAt == expireAt;
            },
            2000);
    }

    // The session and both repositories that reach the provider hold the same account.
    const ProviderAccount &account() const
    {
        // EXPECT, because ASSERT cannot be used in a function that returns a value. Every test
        // that reads the account through here also checks that the player repository was given the
        // same one.
        EXPECT_EQ(player.account(), session.account());
        return session.account();
    }
};

TEST_F(PlaylistSelectionTest, WithoutPlaylistsNothingHappens)
{
    // Home is asked for on purpose: without it, the zero count below would prove nothing.
    select(QString(), true);
    // Gives queued work a chance to run, so that a load or state change started late would still
    // be seen by the checks.
    QTest::qWait(50);
    EXPECT_EQ(recentId(), QString());
    EXPECT_EQ(contents->state().status, ContentProcessStatus::INIT);
    EXPECT_EQ(playLists->state().status, PlayListProcessStatus::INIT);
    EXPECT_EQ(wentHome, 0);
}

// All cases run in one world, so each begins with whatever the previous one left in the store and
// the blocs.
TEST_F(PlaylistSelectionTest, ChoosesTheWantedThenTheRecentThenTheFirstPlaylist)
{
    setPlaylists({playlist(QStringLiteral("10"), kDeadUrlA), playlist(QStringLiteral("20"), kDeadUrlB)});
    struct Case {
        const char *name;
        QString storedRecent;
        QString wanted;
        QString chosen;
        QString url;
    };
    // The last case separates two fallbacks: "99" is not in the list while the stored "20" is, yet
    // "10" is chosen. An id that was given but not found leads to the first playlist, not to the
    // recent one.
    const Case cases[] = {
        {"given id", QString(), QStringLiteral("20"), QStringLiteral("20"), kDeadUrlB},
        {"recent id when none is given", QStringLiteral("20"), QString(), QStringLiteral("20"), kDeadUrlB},
        {"first when nothing is recent", QString(), QString(), QStringLiteral("10"), kDeadUrlA},
        {"first when the id is gone", QStringLiteral("20"), QStringLiteral("99"), QStringLiteral("10"), kDeadUrlA},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the id that the previous selection stored. Without this the third case would
        // find "20" left by the second and never reach the first playlist.
        storage.saveCoreData(StorageKeys::recentPlaylistId, c.storedRecent);
        select(c.wanted);
        // The selection writes its choice back, so in the last case the stored "20" has become
        // "10".
        EXPECT_EQ(recentId(), c.chosen);
        // The third URL form: the whole URL is the server.
        EXPECT_EQ(account().serverUrl, c.url);
        EXPECT_TRUE(account().isM3uPlaylist);
        // Only the end of the load matters here, not its success, since both addresses are dead.
        // The next case must not select while this load is still running.
        ASSERT_TRUE(waitForLoad());
    }
}

TEST_F(PlaylistSelectionTest, ThePlaylistBoxSetsThePlaybackUserAgent)
{
    setPlaylists({playlist(QStringLiteral("10"), kDeadUrlA), playlist(QStringLiteral("20"), kDeadUrlB)});
    // Opens the box of playlist 20 before it is selected, so the user agent saved next lands there
    // and not in the box of playlist 10.
    QCoro::waitFor(storage.initDataStroage(QStringLiteral("20")));
    storage.saveStringData(StorageKeys::userAgent, QStringLiteral("VLC/3.0.20"));

    select(QStringLiteral("20"));
    EXPECT_EQ(account().userAgent, QStringLiteral("VLC/3.0.20"));
    ASSERT_TRUE(waitForLoad());
    // Playlist 10 has no user agent saved, so the default must return; the value from playlist 20
    // must not stick to the account.
    select(QStringLiteral("10"));
    EXPECT_EQ(account().userAgent, AppConstants::USER_AGENT_DEFAULT);
}

TEST_F(PlaylistSelectionTest, GoHomeFollowsTheStartedLoadAfterTwoSeconds)
{
    setPlaylists({playlist(QStringLiteral("10"), kDeadUrlA), playlist(QStringLiteral("20"), kDeadUrlB)});
    storage.saveCoreData(StorageKeys::recentPlaylistId, QStringLiteral("20"));
    QElapsedTimer clock;
    // -1 stands for "not seen yet". The listener tests for it, so only the first LOADING state
    // sets the time and later ones leave it alone.
    qint64 loadStartedMs = -1;
    qint64 wentHomeMs = -1;
    contents->listen([&](const ContentState &s) {
        if (s.status == ContentProcessStatus::LOADING && loadStartedMs < 0)
            loadStartedMs = clock.elapsed();
    });
    // The session's callback raises wentHome first and then runs this, so the count and the time
    // belong to the same event.
    onGoHome = [&] { wentHomeMs = clock.elapsed(); };

    // The timer has to run before the selection, because the listener and the home callback read
    // it while select() is still waiting.
    clock.start();
    select(QString(), true);
    EXPECT_EQ(wentHome, 1);
    // Stops the test if no load was seen. With loadStartedMs still at -1, going home after 1999 ms
    // would give 1999 - (-1) = 2000 and pass the next check.
    ASSERT_GE(loadStartedMs, 0);
    EXPECT_GE(wentHomeMs - loadStartedMs, 2000);
    // The playlist state follows without a second selection.
    EXPECT_EQ(playLists->state().status, PlayListProcessStatus::SELECTED);
    // No id was given, so "20" comes from the stored recent id and must show up both in the
    // playlist state and in the session's current playlist.
    EXPECT_EQ(playLists->state().selectedPlaylistId, QStringLiteral("20"));
    EXPECT_EQ(session.getCurrentPlaylst()->url, kDeadUrlB);
}

TEST_F(PlaylistSelectionTest, GetCurrentPlaylstFailsWithoutASelection)
{
    // Filling the list selects nothing: the session has a playlist only after a selection, even
    // when there is just one to choose from.
    setPlaylists({playlist(QStringLiteral("10"), kDeadUrlA)});
    EXPECT_THROW(session.getCurrentPlaylst(), std::runtime_error);
    EXPECT_FALSE(session.hasSelectedPlaylist()) << "said without an exception";
    EXPECT_EQ(session.selectedPlaylist(), nullptr);
}

// A selection made in the app: the playlist is selected (its id stored) before the
// playlist state records it.
TEST_F(PlaylistSelectionTest, SelectPlayListSelectsThenTheStateFollows)
{
    setPlaylists({playlist(QStringLiteral("7"), kDeadUrlA), playlist(QStringLiteral("8"), kDeadUrlB)});
    QStringList seen; // status:selected id:stored recent id
    // The stored id is read inside the listener, at the moment the state changes, which is what
    // makes the order visible. Read after the call, it would be "7" in either order.
    playLists->listen([this, &seen](const PlayListState &s) {
        seen << QStringLiteral("%1:%2:%3").arg(int(s.status)).arg(s.selectedPlaylistId, recentId());
    });
    QCoro::waitFor(session.selectPlayList(QStringLiteral("7")));
    // One entry means one state change. Had the state moved before the id was stored, the last
    // part would be empty and the entry would read "2:7:".
    EXPECT_EQ(seen, QStringList({"2:7:7"}));
    EXPECT_EQ(playLists->state().playlists.size(), 2);
}

TEST_F(PlaylistSelectionTest, AnUnreadableUrlLeavesTheProviderValues)
{
    // Gives the account recognisable values first, so that a partly overwritten or emptied account
    // would differ from this copy.
    ProviderAccount before;
    before.serverUrl = QStringLiteral("http://before");
    before.username = QStringLiteral("u");
    before.apiUrl = QStringLiteral("http://before/player_api.php?username=u&password=p");
    session.setAccount(before);
    // This path form has a user name but no password, so no account can be read from it: the
    // answer is false and the whole account stays as it was.
    EXPECT_FALSE(QCoro::waitFor(session.checkIsXtreme(QStringLiteral("http://h/playlist/onlyuser"))));
    EXPECT_EQ(account(), before);
}

// With the stand-in provider.
struct ProviderSelectionTest : PlaylistSelectionTest {
    // Both the count the provider is told to serve and the channel count expected after a load,
    // whether through the API or from the M3U list. The movies and series served beside them are
    // not part of it.
    static constexpr int kLive = 4;

    // The result is returned because a failed check in here could not end the calling test. The
    // failure is already recorded with its text, so callers just return on false.
    bool startProvider(ProviderFixture &provider)
    {
        QString error;
        const bool started = provider.start(&error);
        EXPECT_TRUE(started) << error.toStdString();
        return started;
    }

    // Collects path and query of the requests the provider has recorded, in their order, so a test
    // can tell an API login from a playlist download.
    static QStringList targets(ProviderFixture &provider)
    {
        QStringList out;
        for (const QJsonValue &request : provider.requests())
            out << request.toObject().value(QStringLiteral("target")).toString();
        return out;
    }
};

TEST_F(ProviderSelectionTest, AnXtreamAccountLogsInAndLoadsThroughTheApi)
{
    ProviderFixture provider(
        {"--live", QString::number(kLive), "--movies", "3", "--series", "2", "--exp-date", "1893456000"});
    if (!startProvider(provider))
        return;
    const QString url = provider.baseUrl() + QStringLiteral("/get.php?username=demo&password=demo&type=m3u_plus");
    setPlaylists({playlist(QStringLiteral("x1"), url)});

    select(QStringLiteral("x1"));
    EXPECT_FALSE(account().isM3uPlaylist);
    EXPECT_EQ(account().serverUrl, provider.baseUrl());
    EXPECT_EQ(account().username, QStringLiteral("demo"));
    EXPECT_EQ(account().password, QStringLiteral("demo"));
    EXPECT_EQ(account().apiUrl, provider.baseUrl() + QStringLiteral("/player_api.php?username=demo&password=demo"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(contents->state().status, ContentProcessStatus::LOADED);
    EXPECT_EQ(contents->state().channels.size(), kLive);
    // The user state settles separately from the catalogue, so the end of the load does not mean
    // the expiry has arrived.
    ASSERT_TRUE(QTest::qWaitFor([this] { return user->state().status == UserProcessStatus::EXPIRE_UPDATED; }, 2000));
    EXPECT_EQ(user->state().expireAt, QStringLiteral("1893456000"));

    const QStringList seen = targets(provider);
    EXPECT_TRUE(seen.contains(QStringLiteral("/player_api.php?username=demo&password=demo")))
        << seen.join(' ').toStdString();
    // The playlist's own URL was never fetched, so the four channels can only have come through
    // the API.
    EXPECT_FALSE(seen.contains(QStringLiteral("/get.php?username=demo&password=demo&type=m3u_plus")));
}

TEST_F(ProviderSelectionTest, AFailedLoginLoadsThePlaylistAsM3u)
{
    ProviderFixture provider({"--live", QString::number(kLive), "--movies", "3", "--series", "2"});
    if (!startProvider(provider))
        return;
    struct Case {
        const char *name;
        QString fault; // on logins only
        QString password;
    };
    // The first four cases break only the login, with credentials that are right, so the playlist
    // download that follows can still succeed. The last one breaks nothing and sends a wrong
    // password instead.
    const Case cases[] = {
        {"answer that is not JSON", QStringLiteral("notjson@login"), QStringLiteral("demo")},
        {"JSON declared as html", QStringLiteral("html@login"), QStringLiteral("demo")},
        {"server error", QStringLiteral("500@login"), QStringLiteral("demo")},
        {"connection reset", QStringLiteral("reset@login"), QStringLiteral("demo")},
        // Wrong credentials answer without "server_info".
        {"no server_info", QString(), QStringLiteral("wrong")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(provider.setFaults(c.fault));
        // Four cases use the same path, so a download recorded for an earlier one would satisfy
        // the check on targets() below if the list were not emptied.
        provider.clearRequests();
        const QString path = QStringLiteral("/get.php?username=demo&password=%1&type=m3u_plus").arg(c.password);
        // A playlist of its own each time, so no M3U cache answers in the provider's place.
        const QString id = QStringLiteral("m%1").arg(++n);
        setPlaylists({playlist(id, provider.baseUrl() + path)});

        select(id);
        EXPECT_TRUE(account().isM3uPlaylist);
        ASSERT_TRUE(waitForLoad());
        // Read as M3U: no expiry of its own.
        ASSERT_TRUE(waitForExpiry(QString()));
        // The content state downloaded the playlist's own URL.
        EXPECT_TRUE(targets(provider).contains(path)) << targets(provider).join(' ').toStdString();
        // With the wrong password the provider refuses the download as well, so a catalogue can be
        // expected only from the cases with the right one.
        if (c.password == QLatin1String("demo")) {
            EXPECT_EQ(contents->state().status, ContentProcessStatus::LOADED);
            EXPECT_EQ(contents->state().channels.size(), kLive);
        }
    }
}

// What went wrong reaches the content state, and home shows no expiry but the playlist's
// own: none for M3U, where the Xtream account selected before had one.
TEST_F(ProviderSelectionTest, APlaylistThatCannotBeLoadedSaysWhy)
{
    ProviderFixture provider(
        {"--live", QString::number(kLive), "--movies", "3", "--series", "2", "--exp-date", "1893456000"});
    if (!startProvider(provider))
        return;
    const QString base = provider.baseUrl();
    QTcpServer probe; // a port that nobody answers on once closed
    // Port 0 lets the system pick a free port. Its number has to be read before close(), after
    // which a connection to it is refused.
    probe.listen(QHostAddress::LocalHost, 0);
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    struct Case {
        const char *name;
        QString url;
        LoadFailure failure;
    };
    // The HTTP status is part of the expected failure only for the 404. For the refused login the
    // expected address is the API's without its query, so the user name and password do not appear
    // in it.
    const Case cases[] = {
        {"refused", closed + "/list.m3u", LoadFailure(LoadFailure::Kind::Refused, closed + "/list.m3u")},
        {"not found", base + "/playlist.m3u?fault=404",
         LoadFailure(LoadFailure::Kind::NotFound, base + "/playlist.m3u?fault=404", 404)},
        {"a web page", base + "/playlist.m3u?fault=page",
         LoadFailure(LoadFailure::Kind::NotAPlaylist, base + "/playlist.m3u?fault=page")},
        // The account's login says why; the playlist download after it is refused too (403).
        {"refused login", base + "/get.php?username=demo&password=wrong&type=m3u_plus",
         LoadFailure(LoadFailure::Kind::LoginRefused, base + "/player_api.php")},
    };
    const QString xtream = base + QStringLiteral("/get.php?username=demo&password=demo&type=m3u_plus");
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QStringLiteral("f%1").arg(++n);
        // The working account is loaded before each failing playlist, so there are channels and an
        // expiry to lose. Otherwise the empty values checked at the end could simply be the
        // initial ones.
        setPlaylists({playlist(QStringLiteral("x"), xtream), playlist(id, c.url)});
        select(QStringLiteral("x"));
        ASSERT_TRUE(waitForLoad());
        ASSERT_TRUE(waitForExpiry(QStringLiteral("1893456000")));

        select(id);
        ASSERT_TRUE(waitForLoad());
        EXPECT_EQ(contents->state().status, ContentProcessStatus::FAILED);
        // ASSERT, because the next line dereferences the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(contents->state().loadFailure.has_value());
        EXPECT_EQ(*contents->state().loadFailure, c.failure);
        EXPECT_TRUE(contents->state().channels.isEmpty());
        EXPECT_TRUE(waitForExpiry(QString()));
    }
}

// An account whose provider is out of reach keeps the catalogue its box saved, also
// where the lists are due for a refresh; a playlist the reload cleared comes back from
// what it held. Either way the load says why the lists are not fresh.
TEST_F(ProviderSelectionTest, AProviderOutOfReachLeavesTheSavedCatalogue)
{
    ProviderFixture provider({"--live", QString::number(kLive), "--movies", "3", "--series", "2"});
    if (!startProvider(provider))
        return;
    const QString base = provider.baseUrl();
    setPlaylists({playlist(QStringLiteral("x"), base + QStringLiteral("/get.php?username=demo&password=demo")),
                  playlist(QStringLiteral("m"), base + QStringLiteral("/playlist.m3u"))});
    // Both playlists load once while the provider still answers, one through the API and one as
    // M3U, so each has a saved catalogue to fall back on.
    for (const char *id : {"x", "m"}) {
        select(QString::fromLatin1(id));
        ASSERT_TRUE(waitForLoad());
        ASSERT_EQ(contents->state().channels.size(), kLive) << id;
    }
    provider.stop();
    // Without this the saved lists could still count as fresh, and the load would have no reason
    // to contact the provider and notice that it is gone.
    storage.saveCoreData(StorageKeys::contentUpdatePeriod, QStringLiteral("0")); // every list is due

    select(QStringLiteral("x"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(contents->state().status, ContentProcessStatus::LOADED);
    EXPECT_EQ(contents->state().channels.size(), kLive);
    EXPECT_EQ(contents->state().movies.size(), 3);
    // LOADED and a failure stand side by side here: the status speaks of the catalogue shown, the
    // failure of the refresh that did not work.
    ASSERT_TRUE(contents->state().loadFailure.has_value());
    EXPECT_EQ(contents->state().loadFailure->kind, LoadFailure::Kind::Refused);
    EXPECT_FALSE(account().isM3uPlaylist) << "its streams are the account's";
    EXPECT_TRUE(waitForExpiry(QStringLiteral("null"))) << "no expiry known without a login";

    select(QStringLiteral("m"));
    ASSERT_TRUE(waitForLoad());
    // The load has to end before the clearing, or it could save its lists again afterwards. The
    // selection that follows then cannot use the saved lists and has to rebuild the four channels.
    content.clearLocalContentsData();
    select(QStringLiteral("m"));
    ASSERT_TRUE(waitForLoad());
    EXPECT_EQ(contents->state().status, ContentProcessStatus::LOADED);
    EXPECT_EQ(contents->state().channels.size(), kLive);
    ASSERT_TRUE(contents->state().loadFailure.has_value());
    EXPECT_EQ(contents->state().loadFailure->kind, LoadFailure::Kind::Refused);
    EXPECT_FALSE(storage.getStringBytes(StorageKeys::savedM3uData).isEmpty()) << "saved again";
}

TEST_F(ProviderSelectionTest, AProviderClockAnHourAheadGivesMinusAnHour)
{
    // A zone whose wall clock runs one hour ahead of this device's.
    const int aheadSecs = QDateTime::currentDateTime().offsetFromUtc() + 3600;
    // The sign is written apart from the digits, hence qAbs. On a device at UTC+1, 3600 + 3600 =
    // 7200 gives "UTC+02:00"; at UTC-3:30, -12600 + 3600 = -9000 gives "UTC-02:30".
    const QString zone = QStringLiteral("UTC%1%2:%3")
                             .arg(aheadSecs < 0 ? QLatin1String("-") : QLatin1String("+"))
                             .arg(qAbs(aheadSecs) / 3600, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(aheadSecs) % 3600 / 60, 2, 10, QLatin1Char('0'));
    ProviderFixture provider({"--timezone", zone});
    if (!startProvider(provider))
        return;
    // Logs in without any selection, so the API address is the one account field that has to be
    // set.
    session.setAccount(ProviderAccount{.apiUrl = provider.baseUrl() + ProviderFixture::apiPath()});
    ASSERT_TRUE(QCoro::waitFor(session.login()));
    // The offset is the true time minus the provider's wall clock read as local time, so a clock
    // that runs ahead gives a negative number.
    EXPECT_EQ(account().timeOffset, -3600);
}

TEST_F(ProviderSelectionTest, CredentialsWithReservedCharactersLogIn)
{
    const QString password = QStringLiteral("p&ss #%+/x");
    ProviderFixture provider({"--user", "j.doe", "--password", password, "--exp-date", "null"});
    if (!startProvider(provider))
        return;
    // The password is escaped by hand here, independent of the encoder under test. The login
    // succeeds only if it is decoded from this URL and encoded again for the API address without
    // loss.
    const QString url =
        provider.baseUrl() + QStringLiteral("/get.php?username=j.doe&password=p%26ss%20%23%25%2B%2Fx&type=m3u_plus");

    EXPECT_TRUE(QCoro::waitFor(session.checkIsXtreme(url)));
    EXPECT_EQ(account().password, password);
    ASSERT_TRUE(QTest::qWaitFor([this] { return user->state().status == UserProcessStatus::EXPIRE_UPDATED; }, 2000));
    EXPECT_EQ(user->state().expireAt, QStringLiteral("null"));
}

} // namespace
