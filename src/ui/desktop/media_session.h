#pragma once

#include <QDBusObjectPath>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

class MyApp;
class PlayerOverlay;

// What the desktop's media controls (MPRIS) see of the player in front of the user and
// what they ask of it, without the bus: the player interface's properties by their
// D-Bus names, and its methods, which go through the overlay's own intents (the same
// as its keys), so a skip obeys the player's rules (the parental PIN for an adult
// channel, a season's ends). With no player shown the status is Stopped and nothing
// can be asked. UI thread only.
class MediaSession : public QObject {
    Q_OBJECT
public:
    static inline const QString kPlaying = QStringLiteral("Playing");
    static inline const QString kPaused = QStringLiteral("Paused");
    static inline const QString kStopped = QStringLiteral("Stopped");

    explicit MediaSession(MyApp &app, QObject *parent = nullptr);

    // PlaybackStatus, Metadata, Volume, Rate, CanGoNext, CanGoPrevious, CanPlay,
    // CanPause, CanSeek. Position is read when a client asks (positionUs).
    const QVariantMap &properties() const { return m_properties; }
    qlonglong positionUs() const;

    void playPause();
    void play();
    void pause();
    void stop();
    void next();
    void previous();
    // Relative, in microseconds; past the end it goes on to the next item, as the
    // desktop's controls expect.
    void seek(qlonglong offsetUs);
    // Only for the item playing now and within its length.
    void setPosition(const QDBusObjectPath &trackId, qlonglong positionUs);
    // 1.0 is the player's 100 %; the player goes to 200 %.
    void setVolume(double volume);

    // Reads the player again now rather than on the next event loop turn.
    void refresh();

Q_SIGNALS:
    // The properties whose values changed, with their new values.
    void propertiesChanged(const QVariantMap &changed);
    // The position jumped (a seek from anywhere), in microseconds.
    void seeked(qlonglong positionUs);

private:
    void follow(PlayerOverlay *overlay);
    // Coalesces a burst of the player's signals into one reading.
    void refreshSoon();
    QVariantMap read() const;
    QString trackId() const;

    MyApp &m_app;
    QPointer<PlayerOverlay> m_overlay;
    QVariantMap m_properties;
    QTimer m_soon;
    // Lists beside the player (the channel list's order, a season) change without a
    // signal from it: read again once a second while a player is shown.
    QTimer m_poll;
    bool m_seekPending = false;
};
