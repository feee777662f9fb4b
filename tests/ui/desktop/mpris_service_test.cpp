// The app as an MPRIS media player on a private session bus, seen from another
// connection as the desktop sees it: the names it takes, the two interfaces'
// properties in their D-Bus types, methods reaching the player, PropertiesChanged as
// the player changes, and a missing bus.
#include "ui/test_app_shell.h"

#include "support/fake_player_engine.h"
#include "support/session_bus.h"
#include "ui/desktop/media_session.h"
#include "ui/desktop/mpris_service.h"
#include "ui/player/player_overlay.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps the PropertiesChanged signals a connection hears.
class PropertiesChangedLog : public QObject {
    Q_OBJECT
public:
    // One map per accepted signal, in order of arrival. The tests wait for the list to fill, read
    // the last entry and clear it before provoking the next change.
    QList<QVariantMap> changes;

public Q_SLOTS:
    // The parameter types must match the signal's arguments (a string, a map of variants, a string
    // list), because the subscription names this slot by its signature. The third argument, the
    // names of invalidated properties, is dropped.
    void heard(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        // PropertiesChanged is one signal for all the interfaces of an object, so the interface it
        // speaks of has to be read from its first argument.
        if (interface == QLatin1String("org.mpris.MediaPlayer2.Player"))
            changes.append(changed);
    }
};

// Holds both ends of the conversation: the service under test registers on one connection and the
// calls come in over the other. The counters stand in for a real window.
struct MprisServiceTest : ::testing::Test {
    MyApp *app = testAppShell();
    SessionBus bus;
    // Optional because a connection can only be made once the bus has started and has an address.
    std::optional<QDBusConnection> appSide;
    std::optional<QDBusConnection> desktop;
    FakePlayerEngine engine;
    int raised = 0;
    int quits = 0;

    // The order matters: the bus must run before its address is used, and both connections must be
    // up before a test dereferences them.
    void SetUp() override
    {
        ASSERT_TRUE(app);
        QString error;
        ASSERT_TRUE(bus.start(&error)) << error.toStdString();
        // Qt keeps connections by name, so the two names have to differ. With one name the second
        // call would hand back the first connection.
        appSide = QDBusConnection::connectToBus(bus.address(), QStringLiteral("mpris-test-app"));
        desktop = QDBusConnection::connectToBus(bus.address(), QStringLiteral("mpris-test-desktop"));
        ASSERT_TRUE(appSide->isConnected());
        ASSERT_TRUE(desktop->isConnected());
    }
    // Qt holds a named connection open until it is dropped by name. Left in place, it would be
    // returned to the next test, which starts a bus of its own.
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("mpris-test-app"));
        QDBusConnection::disconnectFromBus(QStringLiteral("mpris-test-desktop"));
    }

    // The callbacks capture the fixture, so the service given them must not outlive the test body.
    MprisService::Window window()
    {
        return {[this] { ++raised; }, [this] { ++quits; }};
    }

    // A call from the desktop's side, waited for while the app's side answers (both live
    // on this thread's event loop). Bounded: 5 s.
    QDBusMessage call(const QString &service, const QString &interface, const QString &method,
                      const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, MprisService::kObjectPath, interface, method);
        message.setArguments(arguments);
        // The call gives up after 5000 ms and the wait after 6000 ms, so a silent service shows up
        // as an error reply before the wait itself runs out. A blocking call would stop the event
        // loop that the answering side needs.
        QDBusPendingCallWatcher watcher(desktop->asyncCall(message, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&watcher] { return watcher.isFinished(); }, 6000));
        return watcher.reply();
    }
    // Reads every property of one interface in a single round trip. An error fails the test's
    // expectation, and a reply without arguments gives an empty map, so the checks that follow
    // fail on missing values instead of crashing.
    QVariantMap all(const QString &service, const QString &interface)
    {
        const QDBusMessage reply =
            call(service, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"), {interface});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // A map of variants arrives still packed as a QDBusArgument and has to be unpacked by the
        // cast.
        return reply.arguments().isEmpty() ? QVariantMap()
                                           : qdbus_cast<QVariantMap>(reply.arguments().first().value<QDBusArgument>());
    }
};

TEST_F(MprisServiceTest, OnTheBusWithBothInterfacesAndASecondRunTakesANameOfItsOwn)
{
    QGuiApplication::setDesktopFileName(QStringLiteral("tv.norvel.IptvPro"));
    MediaSession session(*app);
    // Stays alive to the end of the test, so the plain name is still taken when the second service
    // asks for it.
    MprisService service(session, window(), *appSide);
    ASSERT_EQ(service.serviceName(), MprisService::kServiceName);

    const QVariantMap root = all(MprisService::kServiceName, QStringLiteral("org.mpris.MediaPlayer2"));
    EXPECT_EQ(root.value("Identity").toString(), QStringLiteral("Norvel IPTV Pro"));
    EXPECT_EQ(root.value("DesktopEntry").toString(), QStringLiteral("tv.norvel.IptvPro"));
    EXPECT_TRUE(root.value("CanRaise").toBool());
    EXPECT_TRUE(root.value("CanQuit").toBool());
    EXPECT_FALSE(root.value("HasTrackList").toBool());
    // The helper returns only after the reply, so the counter can be checked straight away.
    call(MprisService::kServiceName, QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Raise"));
    EXPECT_EQ(raised, 1);
    call(MprisService::kServiceName, QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Quit"));
    EXPECT_EQ(quits, 1);

    const QVariantMap player = all(MprisService::kServiceName, QStringLiteral("org.mpris.MediaPlayer2.Player"));
    EXPECT_EQ(player.value("PlaybackStatus").toString(), QStringLiteral("Stopped")) << "no player shown";
    EXPECT_FALSE(player.value("CanPlay").toBool());
    EXPECT_TRUE(player.value("CanControl").toBool());

    // The bus grants names per connection. Asking again over the first connection would not be a
    // conflict, so the second run needs a connection of its own.
    QDBusConnection second = QDBusConnection::connectToBus(bus.address(), QStringLiteral("mpris-test-second"));
    {
        // The scope ends this service before its connection is dropped by name below.
        MprisService other(session, window(), second);
        EXPECT_EQ(other.serviceName(),
                  MprisService::kServiceName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid()));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("mpris-test-second"));
}

TEST_F(MprisServiceTest, ThePlayerOverTheBusWithItsTypesAndItsChanges)
{
    auto movie = std::make_shared<ContentModel>();
    movie->id = QStringLiteral("m1");
    movie->title = QStringLiteral("Film One");
    engine.durationValue = std::chrono::seconds(90);
    engine.playingValue = true;
    MediaSession session(*app);
    MprisService service(session, window(), *appSide);
    PropertiesChangedLog log;
    // Subscribed before the player is created, so that the change its appearance causes is not
    // missed.
    ASSERT_TRUE(desktop->connect(MprisService::kServiceName, MprisService::kObjectPath,
                                 QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                                 &log, SLOT(heard(QString, QVariantMap, QStringList))));

    PlayerOverlayOwner owner;
    owner.onSkip = [](bool) {};
    PlayerOverlay overlay(*app, engine, {ContentsType::movie, movie, nullptr, nullptr}, owner);
    ASSERT_TRUE(QTest::qWaitFor([&log] { return !log.changes.isEmpty(); }, 3000));
    EXPECT_EQ(log.changes.last().value("PlaybackStatus").toString(), QStringLiteral("Playing"));

    // The metadata's values in the types the interface names: o, x, s.
    const QDBusMessage reply =
        call(MprisService::kServiceName, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Metadata")});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // Get wraps its result in a variant, and the metadata is itself a map. So the value is
    // unwrapped twice, first from the QDBusVariant and then from the packed argument.
    const QDBusArgument metadataArgument =
        reply.arguments().first().value<QDBusVariant>().variant().value<QDBusArgument>();
    const QVariantMap metadata = qdbus_cast<QVariantMap>(metadataArgument);
    EXPECT_EQ(metadata.value("xesam:title").toString(), QStringLiteral("Film One"));
    EXPECT_EQ(metadata.value("mpris:trackid").userType(), qMetaTypeId<QDBusObjectPath>());
    EXPECT_EQ(metadata.value("mpris:length").userType(), QMetaType::LongLong);
    // MPRIS counts lengths in microseconds: the engine's 90 s times 1,000,000 is 90,000,000.
    EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 90'000'000);

    // Empties the log so that the wait below can only end on a change that comes after this point.
    log.changes.clear();
    call(MprisService::kServiceName, QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("PlayPause"));
    EXPECT_TRUE(overlay.paused());
    ASSERT_TRUE(QTest::qWaitFor([&log] { return !log.changes.isEmpty(); }, 3000));
    // The whole map is compared, so an extra property in the signal would fail here too.
    EXPECT_EQ(log.changes.last(), (QVariantMap{{"PlaybackStatus", "Paused"}})) << "only what changed";

    // Set takes the value wrapped in a variant. The bus has volume as a fraction and the engine in
    // percent, so 0.5 has to arrive as 50.
    call(MprisService::kServiceName, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
         {QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Volume"),
          QVariant::fromValue(QDBusVariant(0.5))});
    EXPECT_EQ(engine.volumes.value(0), 50);
}

TEST_F(MprisServiceTest, WithoutABusTheAppGoesOnWithout)
{
    // Nothing listens at this path, which leaves a connection object that is not connected.
    QDBusConnection none =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/norvel-bus"), QStringLiteral("no-bus"));
    ASSERT_FALSE(none.isConnected());
    MediaSession session(*app);
    MprisService service(session, window(), none);
    EXPECT_TRUE(service.serviceName().isEmpty());
    PlayerOverlay overlay(*app, engine, {ContentsType::movie, std::make_shared<ContentModel>(), nullptr, nullptr},
                          PlayerOverlayOwner{});
    // With no bus to read from, the session is asked directly. It must still follow the player
    // when the service could not take a name.
    session.refresh();
    EXPECT_EQ(session.properties().value("PlaybackStatus").toString(), MediaSession::kPlaying);
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

} // namespace

#include "mpris_service_test.moc"
