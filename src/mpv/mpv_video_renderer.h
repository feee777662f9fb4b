#pragma once

#include "mpv/mpv_render_context.h"

#include <QOpenGLTextureBlitter>
#include <QQuickFramebufferObject>

class MpvFramebufferPicture;

// Draws an mpv instance into the item's framebuffer on the scene graph's render thread.
// With a real GPU mpv renders through OpenGL; on a software rasteriser (llvmpipe,
// softpipe) mpv's software renderer is much cheaper, so its picture is copied in instead.
// NORVEL_VIDEO_RENDER=gl or =sw forces one of the two.
class MpvVideoRenderer : public QQuickFramebufferObject::Renderer {
public:
    explicit MpvVideoRenderer(MpvFramebufferPicture *item);
    ~MpvVideoRenderer() override;

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void synchronize(QQuickFramebufferObject *item) override;
    void render() override;

    // Whether this renderer copies mpv's software picture (decided on first use).
    bool softwarePath() const { return m_software; }

private:
    void renderSoftware();
    static bool chooseSoftware();

    MpvRenderContext m_context;
    bool m_software = false;

    // Software path: mpv's picture's texture and the blitter.
    unsigned m_texture = 0;
    QSize m_textureSize;
    QOpenGLTextureBlitter m_blitter;
};
