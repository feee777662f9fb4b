#pragma once

#include "playback/player_engine.h"

#include <QPointer>
#include <QQuickFramebufferObject>

// Shows the picture of a PlayerEngine (an MpvPlayerEngine; other engines show black),
// fitted inside the item on black. Only one item at a time can draw a given engine:
// a second one waits until the first is gone (the preview and the full-screen view of a
// channel take turns). While the item is visible the screen saver is held off.
// UI thread; drawing happens on the scene graph's render thread. Needs the OpenGL
// scene graph: call setUpPlayerGraphics() before the first window.
class MpvVideoItem : public QQuickFramebufferObject {
    Q_OBJECT
    Q_PROPERTY(PlayerEngine *engine READ engine WRITE setEngine NOTIFY engineChanged)
public:
    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    PlayerEngine *engine() const { return m_engine.data(); }
    void setEngine(PlayerEngine *engine);

    Renderer *createRenderer() const override;

Q_SIGNALS:
    void engineChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void holdScreenSaver(bool hold);

    QPointer<PlayerEngine> m_engine;
    bool m_holdsScreenSaver = false;
};
