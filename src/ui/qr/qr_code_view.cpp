/*
 * Paints a QR picture centred in the item and keeps the last one made. A new text drops the kept
 * picture at once, while a new size is noticed at the next paint, when picture() compares widths.
 */
#include "ui/qr/qr_code_view.h"

#include "ui/qr/qr_code_image.h"

#include <QPainter>

QRCodeView::QRCodeView(QQuickItem *parent) : QQuickPaintedItem(parent), m_logo(kLogo)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void QRCodeView::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    m_picture = QImage();
    Q_EMIT textChanged();
    update();
}

QImage QRCodeView::picture(int size)
{
    if (m_picture.isNull() || m_picture.width() != size)
        m_picture = m_text.isEmpty() ? QImage() : QrCodeImage::render(m_text, size, m_logo);
    return m_picture;
}

void QRCodeView::paint(QPainter *painter)
{
    // Cut to whole pixels: an item of 200.7 by 300 gets a 200 pixel picture, drawn at x 0.35 and y
    // 50.
    const int size = int(qMin(width(), height()));
    const QImage image = picture(size);
    if (image.isNull())
        return;
    painter->drawImage(QPointF((width() - size) / 2, (height() - size) / 2), image);
}
