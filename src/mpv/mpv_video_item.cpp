#include "mpv/mpv_video_item.h"

#include "mpv/mpv_video_renderer.h"
#include "mpv/screen_saver_inhibitor.h"

MpvVideoItem::MpvVideoItem(QQuickItem *parent) : QQuickFramebufferObject(parent)
{
    // The picture is drawn in device pixels at the item's size: mpv letterboxes it.
    setTextureFollowsItemSize(true);
}

MpvVideoItem::~MpvVideoItem()
{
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
        connect(engine, &QObject::destroyed, this, &QQuickItem::update);
    Q_EMIT engineChanged();
    update();
}

QQuickFramebufferObject::Renderer *MpvVideoItem::createRenderer() const
{
    return new MpvVideoRenderer(const_cast<MpvVideoItem *>(this));
}

void MpvVideoItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickFramebufferObject::itemChange(change, value);
    if (change == ItemVisibleHasChanged)
        holdScreenSaver(value.boolValue && window());
    else if (change == ItemSceneChange)
        holdScreenSaver(isVisible() && value.window);
}

void MpvVideoItem::holdScreenSaver(bool hold)
{
    if (hold == m_holdsScreenSaver)
        return;
    m_holdsScreenSaver = hold;
    hold ? ScreenSaverInhibitor::instance().acquire() : ScreenSaverInhibitor::instance().release();
}
