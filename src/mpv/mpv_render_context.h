#pragma once

#include "mpv/mpv_handle.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QSize>

#include <chrono>
#include <memory>

class PlayerEngine;
struct mpv_render_context;

// A video item's hold on an engine's picture: mpv's render context for the engine's
// mpv instance, which one item at a time may have. Used on the thread that draws (the
// scene graph's render thread, or the UI thread with the software scene graph); with
// OpenGL, made and freed with the item's context current.
class MpvRenderContext {
public:
    enum class Api { OpenGL, Software };

    // item is asked for a frame whenever mpv has a new picture.
    explicit MpvRenderContext(QQuickItem *item) : m_item(item) {}
    ~MpvRenderContext() { detach(); }
    MpvRenderContext(const MpvRenderContext &) = delete;
    MpvRenderContext &operator=(const MpvRenderContext &) = delete;

    // Draws engine's picture from now on; nothing for a null, headless or other kind of
    // engine. While another item still draws that engine, the item asks again a bit later.
    void follow(PlayerEngine *engine, Api api);
    void detach();

    // Null while there is no picture to draw.
    mpv_render_context *get() const { return m_context; }
    // mpv's software picture at size in format (RGBX8888 or RGB32), with rows aligned as
    // mpv's fast paths want them. The next call draws into the same buffer unless the size
    // changed; copies of the image keep their buffer alive. Software API only.
    QImage renderSoftware(QSize size, QImage::Format format);

private:
    bool attach(std::shared_ptr<MpvHandle> handle, PlayerEngine *engine, Api api);
    static void onUpdate(void *context);
    // Asks item for another frame after delay, from any thread.
    static void requestFrame(const QPointer<QQuickItem> &item, std::chrono::milliseconds delay = {});

    QPointer<QQuickItem> m_item; // read on mpv's threads and the drawing thread; set once
    std::shared_ptr<MpvHandle> m_handle;
    mpv_render_context *m_context = nullptr;
    std::shared_ptr<uchar> m_pixels;
    QSize m_pixelsSize;
    size_t m_stride = 0;
};
