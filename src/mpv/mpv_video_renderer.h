#pragma once

#include "mpv/mpv_handle.h"

#include <QOpenGLTextureBlitter>
#include <QPointer>
#include <QQuickFramebufferObject>

#include <memory>

class MpvVideoItem;
struct mpv_render_context;

// Draws an mpv instance into the item's framebuffer on the scene graph's render thread.
// With a real GPU mpv renders through OpenGL; on a software rasteriser (llvmpipe,
// softpipe) mpv's software renderer is much cheaper, so its picture is copied in instead.
// NORVEL_VIDEO_RENDER=gl or =sw forces one of the two.
class MpvVideoRenderer : public QQuickFramebufferObject::Renderer {
public:
    explicit MpvVideoRenderer(MpvVideoItem *item);
    ~MpvVideoRenderer() override;

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void synchronize(QQuickFramebufferObject *item) override;
    void render() override;

    // Whether this renderer copies mpv's software picture (decided on first use).
    bool softwarePath() const { return m_software; }

private:
    void attach(std::shared_ptr<MpvHandle> handle, QObject *engine);
    void detach();
    void retryLater();
    void renderSoftware();
    static void onUpdate(void *renderer);
    static bool chooseSoftware();

    QPointer<MpvVideoItem> m_item; // read on the UI thread only
    std::shared_ptr<MpvHandle> m_handle;
    mpv_render_context *m_context = nullptr;
    bool m_software = false;

    // Software path: mpv's picture (64-byte aligned, as mpv likes it), its texture and the blitter.
    std::unique_ptr<uchar, void (*)(void *)> m_pixels{nullptr, nullptr};
    QSize m_pixelsSize;
    size_t m_stride = 0;
    unsigned m_texture = 0;
    QSize m_textureSize;
    QOpenGLTextureBlitter m_blitter;
};
