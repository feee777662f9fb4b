// The account calls against our account service: sign-in with the PIN push, and
// adding, editing and deleting playlists with the selection rules.
#include "core/repositories/account_test_support.h"
#include "support/backend_fixture.h"

#include <QJsonArray>

namespace {

// Playlists that never load: selection runs its course quickly.
QString deadUrl(int n)
{
    // The number only changes the path, so an edited address can be told from the one it replaces.
    return QStringLiteral("http://127.0.0.1:1/list%1.m3u").arg(n);
}

// Each test gets its own running backend and an account set up to talk to it. The order is
// signIn(), then add() for the playlists, then the call under test; results are read from the
// playlist state and, where it matters, from a fresh authentication against the backend. Base
// class TearDown() runs while the backend member is still alive, so a load in progress can finish
// against it.
struct AccountServiceTest : AccountTest {
    BackendFixture backend;

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(backend.start(&error)) << error.toStdString();
        setUpAccount(backend.baseUrl() + "api/");
        // Has to come after setUpAccount(), which resets AppConfig and would wipe the id. The
        // fixed value lets the tests name the exact address and portal link.
        AppConfig::instance().deviceId = QStringLiteral("AA:BB:CC:00:11:22");
    }

    // A failed ASSERT leaves only this helper and the calling test goes on, so later failures in a
    // test may just follow from a failed sign-in.
    void signIn()
    {
        QCoro::waitFor(session.load(context));
        ASSERT_EQ(context.noConnectShown, 0);
        ASSERT_FALSE(AppConfig::instance().deviceKey.isEmpty());
    }

    QStringList ids() const
    {
        QStringList list;
        for (const auto &playlist : playLists->state().playlists)
            list << playlist->id;
        return list;
    }

    // An empty id asks editPlaylist() for a new playlist. The new id is read from the end of the
    // list, so this relies on additions being appended; the short wait lets the state catch up
    // first. An empty result means the list is still empty.
    QString add(int n)
    {
        EXPECT_TRUE(QCoro::waitFor(session.editPlaylist(QString(), QStringLiteral("List %1").arg(n), deadUrl(n))));
        QTest::qWait(20);
        return ids().isEmpty() ? QString() : ids().last();
    }
};

TEST_F(AccountServiceTest, SignInStoresTheDeviceAndPushesThePinFirst)
{
    storage.saveCoreData(StorageKeys::lockCode, QString());
    signIn();
    const AppConfig &config = AppConfig::instance();
    EXPECT_EQ(config.macAddress, "AA:BB:CC:00:11:22") << "a MAC identity is kept as the device's address";
    EXPECT_EQ(storage.getCoreData(StorageKeys::deviceKey), config.deviceKey);
    EXPECT_EQ(storage.getCoreData(StorageKeys::macAddress), config.macAddress);
    // The link is the configured PORTAL_URL with the path and query appended, and the colons of
    // the address are not percent-encoded.
    EXPECT_EQ(config.portalPlaylistUrl,
              "http://127.0.0.1:1/portal/playlist?mac_address=AA:BB:CC:00:11:22&device_key=" + config.deviceKey);
    // The default PIN went up at the first sign-in: the service now says it is in step.
    const std::optional<QJsonObject> account = backend.authenticate(config.deviceId);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->value("parent_synced").toString(), "1");
    // A PIN other than the configured default of 7391 is accepted too, once the device is signed
    // in.
    EXPECT_TRUE(QCoro::waitFor(repository.updatePin("2580")));
    EXPECT_EQ(wentHome, 1) << "no playlists yet: home opens, where one can be added";
}

TEST_F(AccountServiceTest, AddingTheFirstPlaylistSelectsItAndTheNextOnesNot)
{
    signIn();
    const QString first = add(1);
    ASSERT_FALSE(first.isEmpty());
    // Selection finishes some time after the add, so it is polled. It must be settled before the
    // second add, or the later check could not tell a kept selection from a late one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return playLists->state().selectedPlaylistId == first; }, 5000));
    const QString second = add(2);
    EXPECT_EQ(ids(), QStringList({first, second}));
    EXPECT_EQ(playLists->state().selectedPlaylistId, first);

    // With an existing id the same call edits in place: the entry stays at index 1 and takes the
    // new name and address.
    ASSERT_TRUE(QCoro::waitFor(session.editPlaylist(second, "Renamed", deadUrl(3))));
    QTest::qWait(20);
    EXPECT_EQ(playLists->state().playlists[1]->name, "Renamed");
    EXPECT_EQ(playLists->state().playlists[1]->url, deadUrl(3));

    // The service keeps them: a new sign-in lists both.
    const std::optional<QJsonObject> account = backend.authenticate(AppConfig::instance().deviceId);
    ASSERT_TRUE(account);
    // Two and not three: the edit replaced the second entry on the service instead of adding
    // another.
    EXPECT_EQ(account->value("urls").toArray().size(), 2);
}

TEST_F(AccountServiceTest, DeletingTheSelectedPlaylistMovesTheSelection)
{
    signIn();
    // The declarators are evaluated from left to right, so the three adds run one after another
    // and the ids match the list order.
    const QString a = add(1), b = add(2), c = add(3);
    ASSERT_EQ(ids(), QStringList({a, b, c}));

    // Selects first and waits for it, because the rule under test applies to deleting the selected
    // playlist. The ASSERTs only leave the lambda, not the test.
    auto deleteSelected = [&](const QString &id) {
        playLists->selectPlayList(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return playLists->state().selectedPlaylistId == id; }, 5000));
        ASSERT_TRUE(QCoro::waitFor(session.deletePlaylist(id)));
    };
    // The first of three: the second is selected.
    deleteSelected(a);
    EXPECT_TRUE(QTest::qWaitFor([&] { return playLists->state().selectedPlaylistId == b; }, 5000));
    EXPECT_EQ(ids(), QStringList({b, c}));

    // The third of three: the second is selected.
    const QString d = add(4);
    // The list is now b, c, d. Deleting index 2 leaves nothing at that place, so the selection
    // falls back to c at index 1, whereas deleting index 0 earlier moved it to the entry that
    // followed.
    deleteSelected(d);
    EXPECT_TRUE(QTest::qWaitFor([&] { return playLists->state().selectedPlaylistId == c; }, 5000));
    EXPECT_EQ(ids(), QStringList({b, c}));
}

TEST_F(AccountServiceTest, AFailingCallReportsFalseAndChangesNothing)
{
    signIn();
    const QString first = add(1);
    // Set only after the playlist was added with the right key, so there is an entry that the two
    // refused calls could wrongly change.
    AppConfig::instance().deviceKey = QStringLiteral("000000"); // not this device's key
    EXPECT_FALSE(QCoro::waitFor(session.deletePlaylist(first)));
    EXPECT_FALSE(QCoro::waitFor(session.editPlaylist(first, "x", deadUrl(5))));
    EXPECT_EQ(ids(), QStringList({first}));
    EXPECT_EQ(playLists->state().playlists[0]->name, "List 1");
}

} // namespace
