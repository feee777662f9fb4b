// A due reminder on a private session bus: the desktop's notification server (a small one
// of the test's own) gets Notify with the app's icon, the texts and a "Watch" button; its
// ActionInvoked asks the app for the channel, with the window raised by the server's token.
// The toast shows the same with the same button. Without a server or a bus: the toast only.
#include "ui/test_app_shell.h"

#include "reminders/reminder_book.h"
#include "storage/storage_repository.h"
#include "support/hand_clock.h"
#include "support/session_bus.h"
#include "ui/desktop/desktop_notifications.h"
#include "ui/shell/reminder_alerts.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The desktop's side: records each Notify and answers with ids from 41 on.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString appName;
        uint replacesId;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };
    QList<Call> calls;

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        calls.append({appName, replacesId, icon, summary, body, actions, hints, timeout});
        return 40 + uint(calls.size());
    }
};

struct ReminderNotificationTest : ::testing::Test {
    static constexpr qint64 kStart = 1711900800; // seconds since the epoch
    MyApp *app = testAppShell();
    SessionBus bus;
    std::optional<QDBusConnection> appSide;
    std::optional<QDBusConnection> desktop;
    FakeNotificationServer server;
    HandClock *clock = new HandClock(kStart - 3600);
    ReminderBook book{ServiceRegistry::instance().get<StorageRepository>(), std::unique_ptr<ReminderClock>(clock)};
    QList<QByteArray> raises;
    const Reminder news{QStringLiteral("7"), QStringLiteral("Channel Seven"), QStringLiteral("Evening News"), kStart,
                        kStart + 1800};

    void SetUp() override
    {
        ASSERT_TRUE(app);
        QGuiApplication::setDesktopFileName(QStringLiteral("tv.norvel.IptvPro"));
        QString error;
        ASSERT_TRUE(bus.start(&error)) << error.toStdString();
        appSide = QDBusConnection::connectToBus(bus.address(), QStringLiteral("reminder-test-app"));
        desktop = QDBusConnection::connectToBus(bus.address(), QStringLiteral("reminder-test-desktop"));
        ASSERT_TRUE(appSide->isConnected());
        ASSERT_TRUE(desktop->isConnected());
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("reminder-test-app"));
        QDBusConnection::disconnectFromBus(QStringLiteral("reminder-test-desktop"));
    }
    void serveNotifications()
    {
        ASSERT_TRUE(desktop->registerObject(DesktopNotifications::kPath, &server, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(desktop->registerService(DesktopNotifications::kService));
    }
    void sendFromServer(const QString &name, const QVariantList &arguments)
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(DesktopNotifications::kPath, DesktopNotifications::kService, name);
        signal.setArguments(arguments);
        ASSERT_TRUE(desktop->send(signal));
    }
    std::function<void(const QByteArray &)> raise()
    {
        return [this](const QByteArray &token) { raises.append(token); };
    }
    QString expectedMessage() const
    {
        const QString at = QDateTime::fromSecsSinceEpoch(kStart).toString(QStringLiteral("hh:mm AP"));
        return QStringLiteral("Evening News starts at %1 on Channel Seven").arg(at);
    }
};

TEST_F(ReminderNotificationTest, TheDesktopShowsItAndItsWatchAsksForTheChannel)
{
    serveNotifications();
    DesktopNotifications notifications(*appSide);
    ReminderAlerts alerts(*app, book, &notifications, raise());
    QSignalSpy watch(&alerts, &ReminderAlerts::watchRequested);
    book.add(news);
    clock->moveTo(kStart - 60);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.calls.isEmpty(); }, 5000));
    const FakeNotificationServer::Call &call = server.calls.first();
    EXPECT_EQ(call.icon, QStringLiteral("tv.norvel.IptvPro"));
    EXPECT_EQ(call.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("tv.norvel.IptvPro"));
    EXPECT_EQ(call.summary, QStringLiteral("Reminder"));
    EXPECT_EQ(call.body, expectedMessage());
    EXPECT_EQ(call.actions, (QStringList{DesktopNotifications::kActionKey, QStringLiteral("Watch")}));
    EXPECT_EQ(call.replacesId, 0u);
    // The toast says the same, with the same button.
    EXPECT_EQ(app->dialogs().toasts()->current(), expectedMessage());
    EXPECT_EQ(app->dialogs().toasts()->actionTitle(), QStringLiteral("Watch"));

    // Another client's message and another action are not ours.
    sendFromServer(QStringLiteral("ActionInvoked"), {uint(99), DesktopNotifications::kActionKey});
    sendFromServer(QStringLiteral("ActionInvoked"), {uint(41), QStringLiteral("default")});
    sendFromServer(QStringLiteral("ActivationToken"), {uint(41), QStringLiteral("token-41")});
    sendFromServer(QStringLiteral("ActionInvoked"), {uint(41), DesktopNotifications::kActionKey});
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.count() > 0; }, 5000));
    QTest::qWait(100);
    ASSERT_EQ(watch.count(), 1);
    EXPECT_EQ(watch.first().first().value<Reminder>(), news);
    EXPECT_EQ(raises, QList<QByteArray>{"token-41"});

    // Once acted on, a repeat of the click does nothing.
    sendFromServer(QStringLiteral("ActionInvoked"), {uint(41), DesktopNotifications::kActionKey});
    QTest::qWait(100);
    EXPECT_EQ(watch.count(), 1);
    app->dialogs().toasts()->act();
}

TEST_F(ReminderNotificationTest, WithoutAServerOrABusOnlyTheToast)
{
    // A bus without a notification server, and no bus at all.
    QDBusConnection noBus =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/norvel-bus"), QStringLiteral("no-bus"));
    ASSERT_FALSE(noBus.isConnected());
    for (QDBusConnection connection : {*appSide, noBus}) {
        SCOPED_TRACE(connection.isConnected() ? "no server" : "no bus");
        DesktopNotifications notifications(connection);
        ReminderAlerts alerts(*app, book, &notifications, raise());
        QSignalSpy watch(&alerts, &ReminderAlerts::watchRequested);
        book.add(news);
        clock->moveTo(kStart - 60);
        EXPECT_EQ(app->dialogs().toasts()->current(), expectedMessage());
        // "Watch" on the toast, as Enter or a click runs it.
        app->dialogs().toasts()->act();
        ASSERT_EQ(watch.count(), 1);
        EXPECT_EQ(watch.first().first().value<Reminder>(), news);
        EXPECT_TRUE(raises.isEmpty());
        clock->moveTo(kStart - 3600);
        clock->nowMs = (kStart - 3600) * 1000;
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

} // namespace

#include "reminder_notification_test.moc"
