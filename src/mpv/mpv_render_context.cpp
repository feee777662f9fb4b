#include "mpv/mpv_render_context.h"

#include "mpv/mpv_library.h"
#include "mpv/mpv_player_engine.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSysInfo>
#include <QTimer>

#include <mpv/render_gl.h>

#include <algorithm>
#include <cstdlib>

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

} // namespace

void MpvRenderContext::follow(PlayerEngine *engine, Api api)
{
    auto *mpvEngine = qobject_cast<MpvPlayerEngine *>(engine);
    std::shared_ptr<MpvHandle> handle = mpvEngine ? mpvEngine->handle() : nullptr;
    if (handle && mpvEngine->configuration().headless)
        handle.reset();
    if (handle == m_handle)
        return;
    detach();
    if (handle && !attach(std::move(handle), mpvEngine, api))
        requestFrame(m_item, std::chrono::milliseconds(50)); // another item still draws this engine
}

bool MpvRenderContext::attach(std::shared_ptr<MpvHandle> handle, PlayerEngine *engine, Api api)
{
    if (!handle->claimRenderContext())
        return false; // another item still draws this engine
    mpv_opengl_init_params gl{&procAddress, nullptr};
    int advancedControl = 0;
    mpv_render_param glParams[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advancedControl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_param swParams[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advancedControl},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (libmpv().mpv_render_context_create(&m_context, handle->get(), api == Api::Software ? swParams : glParams) < 0) {
        m_context = nullptr;
        handle->releaseRenderContext();
        return true; // nothing to wait for: the engine shows black
    }
    m_handle = std::move(handle);
    libmpv().mpv_render_context_set_update_callback(m_context, &MpvRenderContext::onUpdate, this);
    QMetaObject::invokeMethod(engine, "renderContextAttached", Qt::QueuedConnection);
    return true;
}

void MpvRenderContext::detach()
{
    if (!m_context)
        return;
    // Freeing takes the video track away from a playing file: the next context asks for it again.
    libmpv().mpv_render_context_free(m_context);
    m_context = nullptr;
    m_handle->videoLost = true;
    m_handle->releaseRenderContext();
    m_handle.reset(); // may be the last holder: mpv then closes in the background
}

void MpvRenderContext::onUpdate(void *context)
{
    // On an mpv thread; called no more once the context is freed.
    requestFrame(static_cast<MpvRenderContext *>(context)->m_item);
}

QImage MpvRenderContext::renderSoftware(QSize size, QImage::Format format)
{
    Q_ASSERT(format == QImage::Format_RGBX8888 || format == QImage::Format_RGB32);
    if (size != m_pixelsSize) {
        m_stride = (size_t(size.width()) * 4 + 63) / 64 * 64;
        m_pixels = std::shared_ptr<uchar>(
            static_cast<uchar *>(std::aligned_alloc(64, m_stride * size_t(size.height()) + 64)), &std::free);
        m_pixelsSize = size;
    }
    int swSize[2] = {size.width(), size.height()};
    // Byte by byte: RGBX8888 is r, g, b, x; RGB32 (0xffRRGGBB) on a little-endian machine b, g, r, x.
    char mpvFormat[] = "rgb0";
    if (format == QImage::Format_RGB32 && QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        std::copy_n("bgr0", 4, mpvFormat);
    else if (format == QImage::Format_RGB32)
        std::copy_n("0rgb", 4, mpvFormat);
    int block = 0; // never hold the drawing thread waiting for a frame's time
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, swSize},
        {MPV_RENDER_PARAM_SW_FORMAT, mpvFormat},
        {MPV_RENDER_PARAM_SW_STRIDE, &m_stride},
        {MPV_RENDER_PARAM_SW_POINTER, m_pixels.get()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    libmpv().mpv_render_context_update(m_context);
    libmpv().mpv_render_context_render(m_context, params);
    // The image holds the buffer: a texture made from it may outlive the next size.
    return QImage(
        m_pixels.get(), size.width(), size.height(), qsizetype(m_stride), format,
        [](void *held) { delete static_cast<std::shared_ptr<uchar> *>(held); }, new std::shared_ptr<uchar>(m_pixels));
}

void MpvRenderContext::requestFrame(const QPointer<QQuickItem> &item, std::chrono::milliseconds delay)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [item, delay] {
            if (!item)
                return;
            if (delay == std::chrono::milliseconds::zero())
                item->update();
            else
                QTimer::singleShot(delay, item.data(), &QQuickItem::update);
        },
        Qt::QueuedConnection);
}
