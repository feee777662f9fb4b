#include "mpv/mpv_video_renderer.h"

#include "mpv/mpv_library.h"
#include "mpv/mpv_player_engine.h"
#include "mpv/mpv_video_item.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>
#include <QTimer>

#include <mpv/render_gl.h>

#include <cstdlib>

using namespace std::chrono_literals;

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

// Asks the item for another frame, from any thread.
void requestFrame(const QPointer<MpvVideoItem> &item, std::chrono::milliseconds delay = 0ms)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [item, delay] {
            if (!item)
                return;
            if (delay == 0ms)
                item->update();
            else
                QTimer::singleShot(delay, item.data(), &QQuickItem::update);
        },
        Qt::QueuedConnection);
}

} // namespace

MpvVideoRenderer::MpvVideoRenderer(MpvVideoItem *item) : m_item(item) {}

MpvVideoRenderer::~MpvVideoRenderer()
{
    // The scene graph deletes renderers on the render thread with the context current.
    detach();
    if (m_texture != 0 && QOpenGLContext::currentContext())
        QOpenGLContext::currentContext()->functions()->glDeleteTextures(1, &m_texture);
    if (m_blitter.isCreated())
        m_blitter.destroy();
}

bool MpvVideoRenderer::chooseSoftware()
{
    const QByteArray forced = qgetenv("NORVEL_VIDEO_RENDER");
    if (forced == "sw")
        return true;
    if (forced == "gl")
        return false;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return false;
    const QByteArray name = reinterpret_cast<const char *>(context->functions()->glGetString(GL_RENDERER));
    return name.contains("llvmpipe") || name.contains("softpipe");
}

QOpenGLFramebufferObject *MpvVideoRenderer::createFramebufferObject(const QSize &size)
{
    return new QOpenGLFramebufferObject(size);
}

void MpvVideoRenderer::synchronize(QQuickFramebufferObject *item)
{
    // The UI thread waits meanwhile, so the item and its engine can be read.
    auto *video = static_cast<MpvVideoItem *>(item);
    auto *engine = qobject_cast<MpvPlayerEngine *>(video->engine());
    std::shared_ptr<MpvHandle> handle = engine ? engine->handle() : nullptr;
    if (handle && engine->configuration().headless)
        handle.reset();
    if (handle == m_handle)
        return;
    detach();
    if (handle)
        attach(std::move(handle), engine);
}

void MpvVideoRenderer::attach(std::shared_ptr<MpvHandle> handle, QObject *engine)
{
    if (!handle->claimRenderContext()) {
        retryLater(); // another item still draws this engine
        return;
    }
    m_software = chooseSoftware();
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
    if (libmpv().mpv_render_context_create(&m_context, handle->get(), m_software ? swParams : glParams) < 0) {
        m_context = nullptr;
        handle->releaseRenderContext();
        return;
    }
    m_handle = std::move(handle);
    libmpv().mpv_render_context_set_update_callback(m_context, &MpvVideoRenderer::onUpdate, this);
    QMetaObject::invokeMethod(engine, "renderContextAttached", Qt::QueuedConnection);
}

void MpvVideoRenderer::detach()
{
    if (!m_context)
        return;
    // Freeing takes the video track away from a playing file: the next renderer asks for it again.
    libmpv().mpv_render_context_free(m_context);
    m_context = nullptr;
    m_handle->videoLost = true;
    m_handle->releaseRenderContext();
    m_handle.reset(); // may be the last holder: mpv then closes in the background
}

void MpvVideoRenderer::retryLater()
{
    requestFrame(m_item, 50ms);
}

void MpvVideoRenderer::onUpdate(void *renderer)
{
    // On an mpv thread; called no more once the context is freed.
    requestFrame(static_cast<MpvVideoRenderer *>(renderer)->m_item);
}

void MpvVideoRenderer::render()
{
    QOpenGLFramebufferObject *fbo = framebufferObject();
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    if (!m_context) {
        fbo->bind();
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        QQuickOpenGLUtils::resetOpenGLState();
        return;
    }
    libmpv().mpv_render_context_update(m_context);
    if (m_software) {
        renderSoftware();
    } else {
        mpv_opengl_fbo target{int(fbo->handle()), fbo->width(), fbo->height(), 0};
        int flipY = 0;
        int block = 0; // never hold the render thread waiting for a frame's time
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &target},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        libmpv().mpv_render_context_render(m_context, params);
    }
    QQuickOpenGLUtils::resetOpenGLState();
}

void MpvVideoRenderer::renderSoftware()
{
    QOpenGLFramebufferObject *fbo = framebufferObject();
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    const QSize size = fbo->size();
    if (size != m_pixelsSize) {
        m_stride = (size_t(size.width()) * 4 + 63) / 64 * 64;
        m_pixels = {static_cast<uchar *>(std::aligned_alloc(64, m_stride * size_t(size.height()) + 64)), &std::free};
        m_pixelsSize = size;
    }
    int swSize[2] = {size.width(), size.height()};
    char format[] = "rgb0";
    int block = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, swSize},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &m_stride},
        {MPV_RENDER_PARAM_SW_POINTER, m_pixels.get()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    libmpv().mpv_render_context_render(m_context, params);

    if (m_texture == 0)
        gl->glGenTextures(1, &m_texture);
    gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (m_textureSize != size) {
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        m_textureSize = size;
    }
    // Rows are padded to 64 bytes: upload them one block at a time when the padding shows.
    if (m_stride == size_t(size.width()) * 4) {
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            m_pixels.get());
    } else {
        for (int y = 0; y < size.height(); ++y)
            gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, size.width(), 1, GL_RGBA, GL_UNSIGNED_BYTE,
                                m_pixels.get() + m_stride * size_t(y));
    }

    fbo->bind();
    gl->glViewport(0, 0, size.width(), size.height());
    gl->glDisable(GL_BLEND);
    // The fourth byte of "rgb0" is undefined: keep the cleared, opaque alpha.
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    if (!m_blitter.isCreated())
        m_blitter.create();
    m_blitter.bind();
    const QRect viewport(QPoint(0, 0), size);
    // The framebuffer is shown the OpenGL way up, as mpv's OpenGL renderer fills it.
    m_blitter.blit(m_texture, QOpenGLTextureBlitter::targetTransform(QRectF(viewport), viewport),
                   QOpenGLTextureBlitter::OriginBottomLeft);
    m_blitter.release();
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}
