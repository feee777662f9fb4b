/*
 * Turns a count of users into at most one inhibition on the session bus. The first acquire sends
 * the request, and the cookie in its answer is what the last release hands back. A release that
 * comes before the answer finds no cookie yet, so the answer's handler lifts the inhibition
 * instead.
 */
#include "mpv/screen_saver_inhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

} // namespace

ScreenSaverInhibitor &ScreenSaverInhibitor::instance()
{
    static ScreenSaverInhibitor *inhibitor = new ScreenSaverInhibitor; // lives as long as the process
    return *inhibitor;
}

void ScreenSaverInhibitor::acquire()
{
    if (++m_users == 1)
        inhibit();
}

void ScreenSaverInhibitor::release()
{
    // A release without a matching acquire is ignored, so the count never drops below zero.
    if (m_users > 0 && --m_users == 0)
        lift();
}

void ScreenSaverInhibitor::inhibit()
{
    // A request still under way serves new users too: acquire, release, acquire before the answer
    // sends one call and keeps its cookie.
    if (m_cookie != 0 || m_pending)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << QStringLiteral("Playing video");
    m_pending = true;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *done) {
        done->deleteLater();
        m_pending = false;
        const QDBusPendingReply<quint32> reply = *done;
        // The cookie stays 0 after an error, so the next rise from zero users to one tries again.
        if (reply.isError())
            return;
        m_cookie = reply.value();
        // The last video went away while the answer was on its way.
        if (m_users == 0)
            lift();
    });
}

void ScreenSaverInhibitor::lift()
{
    if (m_cookie == 0)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("UnInhibit"));
    call << m_cookie;
    m_cookie = 0;
    QDBusConnection::sessionBus().asyncCall(call);
}
