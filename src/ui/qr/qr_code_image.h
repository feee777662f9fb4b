#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Draws a QR code as the playlist screen shows it: light rounded modules on a
// transparent ground (the page is dark), a quiet zone of two modules, and a logo
// over the middle fifth. The highest error correction (H, 30 %) is what lets the
// code read through the modules the logo hides.
class QrCodeImage {
public:
    // Modules of quiet zone on each side.
    static constexpr int kQuietModules = 2;
    // The logo's share of the code's width.
    static constexpr double kLogoShare = 0.2;

    // A square image size x size; a null image when text cannot be encoded or size
    // leaves less than one pixel a module. logo may be null.
    static QImage render(const QString &text, int size, const QImage &logo,
                         const QColor &moduleColor = QColor(Qt::white));
};
