#pragma once

#include "mpv/mpv_render_context.h"
#include "playback/player_engine.h"

#include <QQuickItem>

#include <functional>

// The way to draw a video item's picture with Qt Quick's software renderer: mpv's
// software picture at the item's size in device pixels, handed to the scene graph as an
// image at each new frame.
class MpvSoftwarePicture : public QQuickItem {
    Q_OBJECT
public:
    // engine tells which engine to draw; read where the scene graph updates its nodes.
    MpvSoftwarePicture(std::function<PlayerEngine *()> engine, QQuickItem *parent);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    std::function<PlayerEngine *()> m_engine;
    MpvRenderContext m_context;
};
