#pragma once

#include "playback/player_engine.h"

#include <QPointer>
#include <QQuickItem>

// Shows the picture of a PlayerEngine (an MpvPlayerEngine; other engines show black),
// fitted inside the item on black. Only one item at a time can draw a given engine:
// a second one waits until the first is gone (the preview and the full-screen view of a
// channel take turns). While the item is visible the screen saver is held off.
// It draws with its window's scene graph: through OpenGL, or, with Qt Quick's software
// renderer, mpv's software picture. UI thread.
class MpvVideoItem : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(PlayerEngine *engine READ engine WRITE setEngine NOTIFY engineChanged)
public:
    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    PlayerEngine *engine() const { return m_engine.data(); }
    void setEngine(PlayerEngine *engine);

Q_SIGNALS:
    void engineChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void holdScreenSaver(bool hold);
    void makePicture(QQuickWindow *window);
    void updatePicture();

    QPointer<PlayerEngine> m_engine;
    // A child filling the item, made when the item first enters a window: an
    // MpvFramebufferPicture, or an MpvSoftwarePicture for the software scene graph.
    QQuickItem *m_picture = nullptr;
    bool m_holdsScreenSaver = false;
};
