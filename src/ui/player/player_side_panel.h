#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class PlayerEngine;
class PlayerRepository;
class PlayerWindow;
class StorageRepository;

// The choices of the panel dragged in from the player's right edge: the play speed,
// the picture-in-picture corner and the subtitle size (both stored for the next
// player; the owner applies the size) and the window's aspect. Part of the player
// overlay, which holds the engine and the window; UI thread only.
class PlayerSidePanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the player overlay")
    Q_PROPERTY(double playSpeed READ playSpeed NOTIFY changed)
    Q_PROPERTY(int pipCorner READ pipCorner NOTIFY changed)
    Q_PROPERTY(bool pipCornerShown READ pipCornerShown CONSTANT)
    Q_PROPERTY(double subtitleSize READ subtitleSize NOTIFY changed)
    Q_PROPERTY(int aspectMode READ aspectMode NOTIFY changed)
public:
    static constexpr double kMinSubtitleSize = 20;
    static constexpr double kMaxSubtitleSize = 100;

    // The corner and the size start as stored.
    PlayerSidePanel(PlayerEngine &player, PlayerWindow &window, const PlayerRepository &preferences,
                    StorageRepository &storage, std::function<void(double size)> onSubtitleSize,
                    QObject *parent = nullptr);

    double playSpeed() const { return m_playSpeed; }
    int pipCorner() const { return m_pipCorner; }
    // The corner is offered only where the app places its window (not on Wayland).
    static bool pipCornerShown();
    double subtitleSize() const { return m_subtitleSize; }
    int aspectMode() const { return m_aspect; }

    // The view tells whether it is open; the player's Escape then closes it.
    Q_INVOKABLE void setOpen(bool open) { m_open = open; }
    bool isOpen() const { return m_open; }
    void requestClose() { Q_EMIT closeRequested(); }

    Q_INVOKABLE void choosePlaySpeed(double speed);
    Q_INVOKABLE void choosePipCorner(int corner);
    Q_INVOKABLE void chooseSubtitleSize(double size);
    Q_INVOKABLE void chooseAspect(int mode);
    // Leaving the player gives the window back its 16 : 9 size.
    void undoFourByThree();

Q_SIGNALS:
    void changed();
    void closeRequested();

private:
    PlayerEngine &m_player;
    PlayerWindow &m_window;
    StorageRepository &m_storage;
    std::function<void(double)> m_onSubtitleSize;
    bool m_open = false;
    double m_playSpeed = 1;
    int m_pipCorner;
    double m_subtitleSize;
    int m_aspect;
};
