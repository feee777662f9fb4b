#include "mpv/mpv_framebuffer_picture.h"

#include "mpv/mpv_video_renderer.h"

MpvFramebufferPicture::MpvFramebufferPicture(std::function<PlayerEngine *()> engine, QQuickItem *parent)
    : QQuickFramebufferObject(parent), m_engine(std::move(engine))
{
    // The picture is drawn in device pixels at the item's size: mpv letterboxes it.
    setTextureFollowsItemSize(true);
}

QQuickFramebufferObject::Renderer *MpvFramebufferPicture::createRenderer() const
{
    return new MpvVideoRenderer(const_cast<MpvFramebufferPicture *>(this));
}
