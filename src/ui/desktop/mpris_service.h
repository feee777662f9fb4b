#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

class MediaSession;

// The app on the session bus as an MPRIS media player, so that the desktop's media
// controls and media keys reach the player in front of the user: it owns
// org.mpris.MediaPlayer2.norvel_iptv (with ".instance<pid>" added when another run has
// it) and serves /org/mpris/MediaPlayer2, sending PropertiesChanged as the session's
// properties change. Without a bus, or when the name cannot be had, the app goes on
// without (one debug line on norvel.ui). UI thread only.
class MprisService : public QObject {
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.norvel_iptv");
    static inline const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
    static inline const QString kIdentity = QStringLiteral("Norvel IPTV Pro");

    // What the root interface asks of the app; an empty one is not offered.
    struct Window {
        std::function<void()> raise;
        std::function<void()> quit;
    };

    MprisService(MediaSession &session, Window window, QDBusConnection bus = QDBusConnection::sessionBus(),
                 QObject *parent = nullptr);
    ~MprisService() override;

    // The bus name owned; empty when the service is not on a bus.
    QString serviceName() const { return m_serviceName; }
    const Window &window() const { return m_window; }

private:
    void sendPropertiesChanged(const QVariantMap &changed);

    QDBusConnection m_bus;
    Window m_window;
    QString m_serviceName;
};
