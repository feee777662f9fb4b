#include "ui/qr/qr_code_image.h"

#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <qrencode.h>

QImage QrCodeImage::render(const QString &text, int size, const QImage &logo, const QColor &moduleColor)
{
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                          QR_ECLEVEL_H),
        &QRcode_free);
    if (!code || size <= 0)
        return QImage();
    const int modules = code->width;
    // Whole pixels a module: modules that meet between pixels leave seams that decoders
    // read as edges.
    const int moduleSize = size / (modules + 2 * kQuietModules);
    if (moduleSize < 1)
        return QImage();

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(moduleColor);

    // The modules under the logo stay empty so that the logo sits on clean ground.
    const double logoSide = modules * moduleSize * kLogoShare;
    const QRectF logoArea((size - logoSide) / 2, (size - logoSide) / 2, logoSide, logoSide);
    const double radius = moduleSize * 0.25;
    const int origin = (size - modules * moduleSize) / 2;

    for (int row = 0; row < modules; ++row) {
        for (int column = 0; column < modules; ++column) {
            // Bit 0 of each byte is the module's colour: 1 dark, drawn here in the light colour.
            if (!(code->data[row * modules + column] & 1))
                continue;
            const QRectF module(origin + column * moduleSize, origin + row * moduleSize, moduleSize, moduleSize);
            if (!logo.isNull() && logoArea.intersects(module))
                continue;
            painter.drawRoundedRect(module, radius, radius);
        }
    }
    if (!logo.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(logoArea, logo);
    }
    return image;
}
