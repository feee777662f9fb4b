/*
 * Follows notifications from the received list to the stored record of what was read. The
 * repository filters a list by device and by the stored ids; the bloc holds the list on offer and,
 * on reading, takes entries out and has their ids stored. Bloc and repository share one core
 * storage, where the ids are a single comma-separated string. Storage has to be initialised before
 * either is used, and a read is finished only when its final status appears.
 */
#include "core/records/record_test_support.h" // PrintTo for QString
#include "blocs/notification_bloc.h"
#include "repositories/util_repository.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Without device types a notification is meant for every device, which the "all" entry below
// relies on.
NotificationModelPtr notification(const QString &id, QStringList deviceTypes = {})
{
    auto n = std::make_shared<NotificationModel>();
    n->id = id;
    n->deviceTypes = std::move(deviceTypes);
    return n;
}

QStringList ids(const QList<NotificationModelPtr> &list)
{
    QStringList out;
    for (const auto &n : list)
        out << n->id;
    return out;
}

struct NotificationTest : ::testing::Test {
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    UtilRepository util{storage};
    std::shared_ptr<NotificationBloc> bloc = std::make_shared<NotificationBloc>(util);
    // Each status is kept as its number in text, so a failed comparison prints a readable list.
    QStringList statuses;

    void SetUp() override
    {
        QCoro::waitFor(storage.initCoreStorage());
        bloc->listen([this](const NotificationState &s) { statuses << QString::number(int(s.status)); });
    }
    QString stored() const { return storage.getCoreData(StorageKeys::readNotifications); }
    QStringList storedIds() const
    {
        // Splitting an empty string gives one empty entry, not none; removing it makes "nothing
        // stored" an empty list.
        QStringList list = stored().split(u',');
        list.removeAll(QString());
        return list;
    }
};

TEST_F(NotificationTest, OffersUnreadOnesForThisDeviceAndForgetsIdsNoLongerSent)
{
    // "gone" is not in the received list, so its id is dropped from storage, while "read" is kept.
    storage.saveCoreData(StorageKeys::readNotifications, QStringLiteral("read,gone"));
    const QList<NotificationModelPtr> received{
        notification(QStringLiteral("all")),
        notification(QStringLiteral("mine"), {QStringLiteral("Android"), QStringLiteral("Windows")}),
        notification(QStringLiteral("others"), {QStringLiteral("Android"), QStringLiteral("windows")}),
        notification(QStringLiteral("read")),
    };
    // "others" names "windows" in lower case and is left out: device types are compared with case.
    EXPECT_EQ(ids(util.offerNotifications(received, QStringLiteral("Windows"))), QStringList({"all", "mine"}));
    EXPECT_EQ(stored(), QStringLiteral("read"));
}

TEST_F(NotificationTest, ReadingOneRemovesItAndStoresItsIdOnce)
{
    // The id "a" comes twice: one read has to remove both entries yet store the id once.
    bloc->updateNotifications(
        {notification(QStringLiteral("a")), notification(QStringLiteral("b")), notification(QStringLiteral("a"))});
    bloc->read(QStringLiteral("a"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return bloc->state().status == NotiProcessStatus::READ; }, 1000));
    EXPECT_EQ(ids(bloc->state().notifications), QStringList({"b"}));
    EXPECT_EQ(storedIds(), QStringList({"a"}));
    EXPECT_EQ(statuses, QStringList({"1", "2", "3"})); // UPDATED, SELECT, READ

    // Again: the stored ids and the list stay as they are.
    bloc->read(QStringLiteral("a"));
    // A repeated read need not give a new status to wait for, so the event loop gets a fixed 40
    // ms.
    QTest::qWait(40);
    EXPECT_EQ(ids(bloc->state().notifications), QStringList({"b"}));
    EXPECT_EQ(storedIds(), QStringList({"a"}));

    // An empty id writes nothing.
    QCoro::waitFor(util.readNoti({}, false, QString()));
    EXPECT_EQ(storedIds(), QStringList({"a"}));
}

TEST_F(NotificationTest, ReadingAllStoresEveryOfferedIdAndEmptiesTheList)
{
    storage.saveCoreData(StorageKeys::readNotifications, QStringLiteral("old"));
    // "old" is already stored and is offered again. Reading all adds only a and b behind it,
    // giving "old,a,b" without a second "old".
    bloc->updateNotifications(
        {notification(QStringLiteral("a")), notification(QStringLiteral("old")), notification(QStringLiteral("b"))});
    bloc->readAll();
    ASSERT_TRUE(QTest::qWaitFor([this] { return bloc->state().status == NotiProcessStatus::READ_ALL; }, 1000));
    EXPECT_TRUE(bloc->state().notifications.isEmpty());
    EXPECT_EQ(stored(), QStringLiteral("old,a,b"));
}

} // namespace
