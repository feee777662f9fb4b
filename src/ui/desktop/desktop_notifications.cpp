/*
 * Sends messages to the desktop's notification server and runs a message's action when its button
 * is clicked. The server's answer to show brings the id under which the action is stored, and the
 * later signals find it by that id. A token is kept until the click, which takes both out; closing
 * removes whatever is left. Signals for ids not stored here have no effect.
 */
#include "ui/desktop/desktop_notifications.h"

#include "ui/shell/ui_log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    // These connections are matched by text at run time, so the slots' parameter types must stay
    // in line with the signals' D-Bus types.
    m_bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kService, QStringLiteral("ActivationToken"), this,
                  SLOT(onActivationToken(uint, QString)));
    m_bus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
}

void DesktopNotifications::show(const QString &summary, const QString &body, const QString &actionTitle, Action action)
{
    if (!m_bus.isConnected()) {
        qCDebug(lcUi) << "no session bus, so no desktop notification";
        return;
    }
    const bool withAction = action && !actionTitle.isEmpty();
    const QString appId = QGuiApplication::desktopFileName();
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // The casts fix the D-Bus types the call is sent with. The 0 replaces no earlier message, the
    // actions go as pairs of key and title, and -1 leaves the display time to the server.
    call << QGuiApplication::applicationDisplayName() << uint(0) << appId << summary << body
         << (withAction ? QStringList{kActionKey, actionTitle} : QStringList())
         << QVariantMap{{QStringLiteral("desktop-entry"), appId}} << int(-1);
    // Asynchronous: a server that is slow or missing never holds the app up.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, action = withAction ? std::move(action) : Action()](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError()) {
                    qCDebug(lcUi) << "no desktop notification:" << reply.error().message();
                    return;
                }
                // Stored only now because the id is not known before the answer.
                if (action)
                    m_actions.insert(reply.value(), action);
            });
}

void DesktopNotifications::onActionInvoked(uint id, const QString &actionKey)
{
    if (actionKey != kActionKey || !m_actions.contains(id))
        return;
    // Taken out before it runs, so a repeated signal for this id finds nothing. Without a token
    // the action gets an empty one.
    const Action action = m_actions.take(id);
    action(m_tokens.take(id));
}

void DesktopNotifications::onActivationToken(uint id, const QString &token)
{
    if (m_actions.contains(id))
        m_tokens.insert(id, token.toUtf8());
}

void DesktopNotifications::onClosed(uint id, uint)
{
    // Servers close a message after its action too; the token has been used by then.
    m_actions.remove(id);
    m_tokens.remove(id);
}
