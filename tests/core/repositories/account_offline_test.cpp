// Starting without the account service: from the stored account, or three
// attempts and then the no-connection view.
#include "core/repositories/account_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Nothing listens there: every call fails at once.
const QString kDeadService = QStringLiteral("http://127.0.0.1:1/api/");

// These cases start the session while no service answers, so what the store holds beforehand
// decides the outcome. With stored playlists, loading the session fills the playlist state and
// opens home; with none, it ends in the no-connection view, whose saved reload action begins
// another round. The last case leaves the session out and checks how the device id is made, stored
// and read back.
struct AccountOfflineTest : AccountTest {
    void SetUp() override { setUpAccount(kDeadService); }
};

TEST_F(AccountOfflineTest, StartsFromTheStoredPlaylistsWithoutNotifications)
{
    // The playlist's own address is dead as well, so selecting it fails quickly instead of waiting
    // for a download.
    const QJsonArray stored{QJsonObject{{"id", "7"}, {"name", "Home"}, {"url", "http://127.0.0.1:1/a.m3u"}}};
    storage.saveCoreData(StorageKeys::playlists, QString::fromUtf8(QJsonDocument(stored).toJson()));
    storage.saveCoreData(StorageKeys::deviceKey, "123456");
    storage.saveCoreData(StorageKeys::macAddress, "AA:BB:CC:DD:EE:FF");
    storage.saveCoreData(StorageKeys::readNotifications, "n1");

    QCoro::waitFor(session.load(context));

    EXPECT_EQ(context.noConnectShown, 0);
    EXPECT_EQ(AppConfig::instance().deviceKey, "123456");
    EXPECT_EQ(AppConfig::instance().macAddress, "AA:BB:CC:DD:EE:FF");
    // Stays empty although the set-up configures PORTAL_URL: the stored key and address alone do
    // not fill it in.
    EXPECT_EQ(AppConfig::instance().portalPlaylistUrl, "");
    ASSERT_EQ(playLists->state().playlists.size(), 1);
    EXPECT_EQ(playLists->state().playlists[0]->name, "Home");
    EXPECT_EQ(playLists->state().selectedPlaylistId, "7");
    EXPECT_EQ(wentHome, 1);
    EXPECT_TRUE(notifications->state().notifications.isEmpty());
    EXPECT_EQ(storage.getCoreData(StorageKeys::readNotifications), "n1") << "offline, read ids are kept";
}

TEST_F(AccountOfflineTest, WithoutStoredPlaylistsThreeAttemptsThenTheDialogAndReloadStartsAgain)
{
    QCoro::waitFor(session.load(context));
    EXPECT_EQ(context.noConnectShown, 1);
    EXPECT_EQ(session.retryCount(), 0) << "the count restarts when the dialog shows";
    EXPECT_EQ(wentHome, 0);

    ASSERT_TRUE(context.reload);
    // The action returns nothing to wait on, so the event loop has to run until the second dialog
    // is recorded.
    context.reload();
    EXPECT_TRUE(QTest::qWaitFor([this] { return context.noConnectShown == 2; }, 10000));
}

TEST_F(AccountOfflineTest, DeviceIdentityIsStoredOnceAndReused)
{
    QCoro::waitFor(util.getDeviceId());
    const QString first = AppConfig::instance().deviceId;
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(storage.getCoreData(StorageKeys::deviceId), first);
    // Random, in the MAC form, never a hardware address (locally administered).
    ASSERT_TRUE(QRegularExpression("^([0-9A-F]{2}:){5}[0-9A-F]{2}$").match(first).hasMatch()) << first.toStdString();
    // The mask keeps the two lowest bits of the first octet: 0x02 means locally administered and
    // not multicast. A first octet of A6 gives 2 and passes, A5 gives 1 and fails.
    EXPECT_EQ(first.left(2).toInt(nullptr, 16) & 0x03, 0x02);
    QCoro::waitFor(util.getDeviceId());
    EXPECT_EQ(AppConfig::instance().deviceId, first) << "kept across starts";

    // This value is not in the MAC form, which shows that a stored id is taken as it is, not
    // checked or replaced.
    storage.saveCoreData(StorageKeys::deviceId, "stored-id");
    QCoro::waitFor(util.getDeviceId());
    EXPECT_EQ(AppConfig::instance().deviceId, "stored-id");
}

} // namespace
