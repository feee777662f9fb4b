/*
 * Paints two kinds of picture: a see-through caption layer for videos and a complete PNG with a
 * coloured background. Both write a heading above a title with fonts from fontOfSize(). The layer
 * has fixed pixel positions, while the PNG derives its layout from the requested size and its
 * colour from a key.
 */
#include "picture_painter.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

QColor colourFor(const QString &key)
{
    // The hash gives a key the same hue in every run. The casts to uchar stop bytes from 128 up
    // turning negative where char is signed: bytes 1 and 244 make 500, and 500 % 360 = 140.
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5);
    const int hue = (uchar(digest[0]) << 8 | uchar(digest[1])) % 360;
    return QColor::fromHsv(hue, 150, 170);
}

QFont fontOfSize(int pixels, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixels rather than points keep the text size independent of the screen's resolution.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

namespace PicturePainter {

QImage videoOverlay(const QString &heading, const QString &title)
{
    // The size must match the 320x180 test picture in ffmpegArguments, which lays this image at
    // 0:0.
    QImage image(320, 180, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect box(8, 112, 304, 60);
    painter.fillRect(box, QColor(0, 0, 0, 190));
    painter.setPen(Qt::white);
    painter.setFont(fontOfSize(22, true));
    // The heading gets y 114 to 142 and the title below y 144 to 168, so the two lines cannot
    // share a row.
    painter.drawText(box.adjusted(8, 2, -8, -30), Qt::AlignLeft | Qt::AlignVCenter, heading);
    painter.setFont(fontOfSize(13, false));
    // Measured after the smaller font is set, so the title is shortened for the font it is drawn
    // in.
    const QFontMetrics metrics(painter.font());
    painter.drawText(box.adjusted(8, 32, -8, -4), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(title, Qt::ElideRight, box.width() - 16));
    return image;
}

QByteArray picturePng(QSize size, const QString &key, const QString &heading, const QString &title)
{
    QImage image(size, QImage::Format_RGB32);
    const QColor colour = colourFor(key);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, colour.lighter(130));
    gradient.setColorAt(1, colour.darker(180));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 3));
    painter.drawEllipse(QPoint(size.width() / 2, size.height() / 3), size.width() / 4, size.width() / 4);

    // The lower limits keep small logos legible. A width of 300 gives margin 18, heading 33 and
    // title 21 pixels; a width of 64 would give a 7 pixel heading, so 10 is used.
    const int margin = qMax(4, size.width() / 16);
    painter.setPen(Qt::white);
    painter.setFont(fontOfSize(qMax(10, size.width() / 9), true));
    painter.drawText(QRect(margin, margin, size.width() - 2 * margin, size.height() / 4),
                     Qt::AlignHCenter | Qt::AlignTop, heading);
    painter.setFont(fontOfSize(qMax(9, size.width() / 14), false));
    painter.drawText(QRect(margin, size.height() / 2, size.width() - 2 * margin, size.height() / 2 - margin),
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, title);
    // Painting must be finished before the image is read for saving.
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace PicturePainter
