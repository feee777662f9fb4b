/*
 * Answers the bus's reads and calls on the two interfaces by passing each one on. The root side
 * goes to the callbacks in the service's Window, the player side to the MediaSession. Most player
 * properties come from the session's stored map, while the position is asked of the session at
 * each read. The session's jumps travel the other way, out as a bus signal.
 */
#include "ui/desktop/mpris_adaptors.h"

#include "ui/desktop/media_session.h"
#include "ui/desktop/mpris_service.h"

#include <QGuiApplication>

MprisRootAdaptor::MprisRootAdaptor(MprisService &service) : QDBusAbstractAdaptor(&service), m_service(service) {}

bool MprisRootAdaptor::canQuit() const
{
    // True only when a callback was given, so the property tells a client whether Quit() will do
    // anything.
    return bool(m_service.window().quit);
}

bool MprisRootAdaptor::canRaise() const
{
    return bool(m_service.window().raise);
}

QString MprisRootAdaptor::identity() const
{
    return MprisService::kIdentity;
}

QString MprisRootAdaptor::desktopEntry() const
{
    // The desktop entry's name, which main gives the application from the app id.
    return QGuiApplication::desktopFileName();
}

void MprisRootAdaptor::Raise()
{
    // A client may call this whatever CanRaise says, and calling an empty std::function throws.
    if (m_service.window().raise)
        m_service.window().raise();
}

void MprisRootAdaptor::Quit()
{
    if (m_service.window().quit)
        m_service.window().quit();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService &service, MediaSession &session)
    : QDBusAbstractAdaptor(&service), m_session(session)
{
    // The position is not among the map's properties, so a jump reaches clients through this
    // signal alone.
    connect(&session, &MediaSession::seeked, this, &MprisPlayerAdaptor::Seeked);
}

bool MprisPlayerAdaptor::flag(const char *name) const
{
    // A key that is not in the map gives an invalid QVariant, which reads as false: an unknown
    // ability counts as absent.
    return m_session.properties().value(QLatin1String(name)).toBool();
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return m_session.properties().value(QStringLiteral("PlaybackStatus")).toString();
}

double MprisPlayerAdaptor::rate() const
{
    return m_session.properties().value(QStringLiteral("Rate")).toDouble();
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return m_session.properties().value(QStringLiteral("Metadata")).toMap();
}

double MprisPlayerAdaptor::volume() const
{
    return m_session.properties().value(QStringLiteral("Volume")).toDouble();
}

void MprisPlayerAdaptor::setVolume(double volume)
{
    // Nothing is kept here; volume() goes on returning what the session's map holds.
    m_session.setVolume(volume);
}

qlonglong MprisPlayerAdaptor::position() const
{
    return m_session.positionUs();
}

bool MprisPlayerAdaptor::canGoNext() const
{
    return flag("CanGoNext");
}

bool MprisPlayerAdaptor::canGoPrevious() const
{
    return flag("CanGoPrevious");
}

bool MprisPlayerAdaptor::canPlay() const
{
    return flag("CanPlay");
}

bool MprisPlayerAdaptor::canPause() const
{
    return flag("CanPause");
}

bool MprisPlayerAdaptor::canSeek() const
{
    return flag("CanSeek");
}

void MprisPlayerAdaptor::Next()
{
    m_session.next();
}

void MprisPlayerAdaptor::Previous()
{
    m_session.previous();
}

void MprisPlayerAdaptor::Pause()
{
    m_session.pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    m_session.playPause();
}

void MprisPlayerAdaptor::Stop()
{
    m_session.stop();
}

void MprisPlayerAdaptor::Play()
{
    m_session.play();
}

void MprisPlayerAdaptor::Seek(qlonglong Offset)
{
    m_session.seek(Offset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    m_session.setPosition(TrackId, Position);
}
