/*
 * Places a child item that draws the engine's frames inside this item, and keeps the child, the
 * engine and the screen saver hold in step with it. The child asks for the engine through a
 * callback when it draws, so a new engine needs only a repaint, not a new child.
 */
#include "mpv/mpv_video_item.h"

#include "mpv/mpv_framebuffer_picture.h"
#include "mpv/mpv_software_picture.h"
#include "mpv/screen_saver_inhibitor.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

MpvVideoItem::MpvVideoItem(QQuickItem *parent) : QQuickItem(parent) {}

MpvVideoItem::~MpvVideoItem()
{
    // The item can go away while still visible; without this its share of the inhibitor's count
    // would stay taken.
    holdScreenSaver(false);
}

void MpvVideoItem::setEngine(PlayerEngine *engine)
{
    if (m_engine == engine)
        return;
    if (m_engine)
        disconnect(m_engine, nullptr, this, nullptr);
    m_engine = engine;
    // A disposed or deleted engine lets go of its picture at the next frame.
    if (engine)
        connect(engine, &QObject::destroyed, this, [this] { updatePicture(); });
    Q_EMIT engineChanged();
    updatePicture();
}

void MpvVideoItem::updatePicture()
{
    if (m_picture)
        m_picture->update();
}

void MpvVideoItem::makePicture(QQuickWindow *window)
{
    // m_engine is a QPointer, so a deleted engine reads as null here.
    const auto engine = [this] { return m_engine.data(); };
    if (window->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        m_picture = new MpvSoftwarePicture(engine, this);
    else
        m_picture = new MpvFramebufferPicture(engine, this);
    // Size changes before this point found no child to resize, so the current size is copied once.
    m_picture->setSize(size());
}

void MpvVideoItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_picture)
        m_picture->setSize(newGeometry.size());
}

void MpvVideoItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged)
        holdScreenSaver(value.boolValue && window());
    else if (change == ItemSceneChange)
        holdScreenSaver(isVisible() && value.window);
    // The window's scene graph says how to draw: known once the item is in one.
    if (change == ItemSceneChange && value.window && !m_picture)
        makePicture(value.window);
}

void MpvVideoItem::holdScreenSaver(bool hold)
{
    // Passing on changes only gives each item at most one share of the count, and each acquire
    // exactly one release.
    if (hold == m_holdsScreenSaver)
        return;
    m_holdsScreenSaver = hold;
    hold ? ScreenSaverInhibitor::instance().acquire() : ScreenSaverInhibitor::instance().release();
}
