/*
 * Shows an engine's video as a scene graph image: each paint pass points the render context at the
 * engine the callback returns, renders a frame in memory and puts it in one reused image node.
 */
#include "mpv/mpv_software_picture.h"

#include <QQuickWindow>
#include <QSGImageNode>

MpvSoftwarePicture::MpvSoftwarePicture(std::function<PlayerEngine *()> engine, QQuickItem *parent)
    : QQuickItem(parent), m_engine(std::move(engine)), m_context(this)
{
    // Without this flag Qt Quick never calls updatePaintNode().
    setFlag(ItemHasContents);
}

void MpvSoftwarePicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update(); // mpv draws at the new size
}

QSGNode *MpvSoftwarePicture::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // Comes before the size check, so a replaced engine is let go even while the item is empty.
    m_context.follow(m_engine(), MpvRenderContext::Api::Software);
    // Device pixels: a 640x360 item at ratio 1.5 renders 960x540.
    const QSize pixels = (size() * window()->effectiveDevicePixelRatio()).toSize();
    if (pixels.isEmpty()) {
        delete old;
        return nullptr;
    }
    QImage picture;
    if (m_context.get()) {
        picture = m_context.renderSoftware(pixels, QImage::Format_RGB32);
        // mpv leaves the fourth byte undefined, where RGB32 wants 0xff: the painter would
        // take the picture for transparent.
        for (int y = 0; y < picture.height(); ++y) {
            auto *row = reinterpret_cast<quint32 *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                row[x] |= 0xff000000U;
        }
    } else {
        picture = QImage(1, 1, QImage::Format_RGB32); // black, stretched
        picture.fill(Qt::black);
    }
    auto *node = static_cast<QSGImageNode *>(old);
    if (!node) {
        node = window()->createImageNode();
        // Makes setTexture() below delete the previous frame's texture, which would otherwise
        // leak.
        node->setOwnsTexture(true);
    }
    node->setTexture(window()->createTextureFromImage(picture));
    node->setRect(boundingRect());
    node->setSourceRect(QRectF(QPointF(0, 0), picture.size()));
    return node;
}
