#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

// Messages on the desktop through its notification server (org.freedesktop.Notifications
// on the session bus), each with at most one action button. Showing never waits: without a
// bus or a server the message is simply not shown (one debug line on norvel.ui). The server
// answers a click on the button with ActionInvoked, preceded on newer servers by an
// activation token, which the action gets to bring the window forward. UI thread only.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    // The key of the one action a message offers.
    static inline const QString kActionKey = QStringLiteral("act");

    using Action = std::function<void(const QByteArray &activationToken)>;

    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // With the app's icon and desktop entry. actionTitle "" (or no action) offers none.
    void show(const QString &summary, const QString &body, const QString &actionTitle = QString(),
              Action action = nullptr);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString &actionKey);
    void onActivationToken(uint id, const QString &token);
    void onClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    QHash<uint, Action> m_actions; // by the server's id, while its message is up
    QHash<uint, QByteArray> m_tokens;
};
