#pragma once

// Whether a picture shows something: the share of its pixels (every second one, each way)
// that are not near black. The provider's test pictures light most of them; a window that
// shows no video is dark. Header-only.

#include <QImage>

inline double litShare(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.width() < 2 || rgb.height() < 2)
        return 0;
    qint64 lit = 0;
    for (int y = 0; y < rgb.height(); y += 2) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); x += 2)
            lit += qRed(line[x]) + qGreen(line[x]) + qBlue(line[x]) > 90;
    }
    return double(lit) / (double(rgb.width() / 2) * double(rgb.height() / 2));
}
