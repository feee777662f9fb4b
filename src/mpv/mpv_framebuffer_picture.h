#pragma once

#include "playback/player_engine.h"

#include <QQuickFramebufferObject>

#include <functional>

// The OpenGL way to draw a video item's picture: a framebuffer that MpvVideoRenderer
// fills on the render thread. Needs the OpenGL scene graph.
class MpvFramebufferPicture : public QQuickFramebufferObject {
    Q_OBJECT
public:
    // engine tells which engine to draw; read on the UI thread (or while it waits).
    MpvFramebufferPicture(std::function<PlayerEngine *()> engine, QQuickItem *parent);

    PlayerEngine *engine() const { return m_engine(); }
    Renderer *createRenderer() const override;

private:
    std::function<PlayerEngine *()> m_engine;
};
