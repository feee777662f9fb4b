#pragma once

#include <QList>
#include <QObject>

class PlayerOverlay;

// The players whose controls are in front of the user: a movie's or an episode's page,
// live TV in full screen, a catch-up programme; not the live preview. The newest is
// the one the desktop's media controls act on; when it goes, the one before it (if
// any is left) is current again. Each overlay enters itself while it lives. Owned by
// the app shell; UI thread only.
class ShownPlayers : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void add(PlayerOverlay *overlay);
    void remove(PlayerOverlay *overlay);
    // Null when no player is shown.
    PlayerOverlay *current() const { return m_overlays.isEmpty() ? nullptr : m_overlays.last(); }

Q_SIGNALS:
    void currentChanged();

private:
    QList<PlayerOverlay *> m_overlays;
};
