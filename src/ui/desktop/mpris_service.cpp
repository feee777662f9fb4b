/*
 * Puts the player on the session bus in a fixed order: adaptors, object, name, then the link to
 * the session's changes. A step that fails ends the constructor with m_serviceName empty, and the
 * destructor reads that as nothing to take back.
 */
#include "ui/desktop/mpris_service.h"

#include "ui/desktop/media_session.h"
#include "ui/desktop/mpris_adaptors.h"
#include "ui/shell/ui_log.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>

namespace {

const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

} // namespace

MprisService::MprisService(MediaSession &session, Window window, QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_window(std::move(window))
{
    // The service owns both adaptors as their QObject parent. They exist before registerObject,
    // which exports them.
    new MprisRootAdaptor(*this);
    new MprisPlayerAdaptor(*this, session);
    if (!m_bus.isConnected()) {
        qCDebug(lcUi) << "no session bus, so no media controls from the desktop:" << m_bus.lastError().message();
        return;
    }
    // The object comes before the name, so a client that sees the name appear finds the object in
    // place.
    if (!m_bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        qCDebug(lcUi) << "the media controls' object could not be put on the bus:" << m_bus.lastError().message();
        return;
    }
    // A second run of the app takes a name of its own, as the interface's rules say.
    for (const QString &name :
         {kServiceName, kServiceName + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid())}) {
        // The plain name is tried first; if it is refused, process 4211 asks for the one ending in
        // ".instance4211".
        if (m_bus.registerService(name)) {
            m_serviceName = name;
            break;
        }
    }
    if (m_serviceName.isEmpty()) {
        qCDebug(lcUi) << "no media player name on the bus:" << m_bus.lastError().message();
        m_bus.unregisterObject(kObjectPath);
        return;
    }
    connect(&session, &MediaSession::propertiesChanged, this, &MprisService::sendPropertiesChanged);
}

MprisService::~MprisService()
{
    if (m_serviceName.isEmpty())
        return;
    m_bus.unregisterService(m_serviceName);
    m_bus.unregisterObject(kObjectPath);
}

void MprisService::sendPropertiesChanged(const QVariantMap &changed)
{
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The signal's arguments in order: interface, new values, and names changed without a value.
    // The last is empty because the values are sent along. Qt's adaptors do not send this signal
    // by themselves.
    signal << kPlayerInterface << changed << QStringList();
    m_bus.send(signal);
}
