/*
 * Fills the item's framebuffer with the current mpv frame, either by letting mpv draw into it
 * through OpenGL or by uploading mpv's software picture as a texture and blitting that.
 * synchronize picks the path and hands the engine to the render context, then render draws with
 * whatever context exists. Without a context the result is plain black. The texture and the
 * blitter belong to the software path and are made when it first draws.
 */
#include "mpv/mpv_video_renderer.h"

#include "mpv/mpv_framebuffer_picture.h"
#include "mpv/mpv_library.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>

#include <mpv/render_gl.h>

MpvVideoRenderer::MpvVideoRenderer(MpvFramebufferPicture *item) : m_context(item) {}

MpvVideoRenderer::~MpvVideoRenderer()
{
    // The scene graph deletes renderers on the render thread with the context current.
    m_context.detach();
    // A texture name of 0 means the software path never drew, so there is nothing to delete.
    if (m_texture != 0 && QOpenGLContext::currentContext())
        QOpenGLContext::currentContext()->functions()->glDeleteTextures(1, &m_texture);
    if (m_blitter.isCreated())
        m_blitter.destroy();
}

bool MpvVideoRenderer::chooseSoftware()
{
    // A value other than the two below falls through to detection by the OpenGL renderer's name.
    const QByteArray forced = qgetenv("NORVEL_VIDEO_RENDER");
    if (forced == "sw")
        return true;
    if (forced == "gl")
        return false;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context)
        return false;
    // If glGetString gives null, the name is empty and matches neither rasteriser, so the OpenGL
    // path is taken.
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
    if (!m_context.get())
        m_software = chooseSoftware();
    // The choice is repeated at each synchronisation while there is no context and stays fixed
    // once one exists, so that render takes the path the context was made for.
    const auto api = m_software ? MpvRenderContext::Api::Software : MpvRenderContext::Api::OpenGL;
    m_context.follow(static_cast<MpvFramebufferPicture *>(item)->engine(), api);
}

void MpvVideoRenderer::render()
{
    QOpenGLFramebufferObject *fbo = framebufferObject();
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    if (!m_context.get()) {
        fbo->bind();
        // Alpha is 1 so that the empty picture is opaque black and nothing behind the item shows
        // through.
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        QQuickOpenGLUtils::resetOpenGLState();
        return;
    }
    if (m_software) {
        renderSoftware();
    } else {
        libmpv().mpv_render_context_update(m_context.get());
        // The last field, the internal format, is 0 for unknown.
        mpv_opengl_fbo target{int(fbo->handle()), fbo->width(), fbo->height(), 0};
        int flipY = 0;
        int block = 0; // never hold the render thread waiting for a frame's time
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &target},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        libmpv().mpv_render_context_render(m_context.get(), params);
    }
    // Qt Quick shares this OpenGL context and expects its default state back after foreign
    // drawing.
    QQuickOpenGLUtils::resetOpenGLState();
}

void MpvVideoRenderer::renderSoftware()
{
    QOpenGLFramebufferObject *fbo = framebufferObject();
    QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
    const QSize size = fbo->size();
    // This format keeps its bytes in the order red, green, blue, filler on any byte order, which
    // is what GL_RGBA with GL_UNSIGNED_BYTE reads below.
    const QImage picture = m_context.renderSoftware(size, QImage::Format_RGBX8888);
    const uchar *pixels = picture.constBits();
    const auto stride = size_t(picture.bytesPerLine());

    if (m_texture == 0)
        gl->glGenTextures(1, &m_texture);
    gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Storage is allocated only when the size changes; later frames reuse it. m_textureSize starts
    // out as an invalid size, so the first frame always gets here.
    if (m_textureSize != size) {
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        m_textureSize = size;
    }
    // Rows are padded to 64 bytes: upload them one block at a time when the padding shows.
    if (stride == size_t(size.width()) * 4) {
        // At a width of 1920 a row is 7680 bytes, a multiple of 64, so there is no padding and one
        // call takes the whole picture. At 854 a row is 3416 bytes padded to 3456, which takes the
        // loop below.
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        for (int y = 0; y < size.height(); ++y)
            gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, size.width(), 1, GL_RGBA, GL_UNSIGNED_BYTE,
                                pixels + stride * size_t(y));
    }

    fbo->bind();
    gl->glViewport(0, 0, size.width(), size.height());
    gl->glDisable(GL_BLEND);
    // The fourth byte of "rgb0" is undefined: keep the cleared, opaque alpha.
    gl->glClearColor(0, 0, 0, 1);
    // glClear obeys the colour mask too, so the clear must come before alpha writes are turned
    // off.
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
