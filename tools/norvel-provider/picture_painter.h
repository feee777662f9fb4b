#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Draws the provider's own pictures. Needs a QGuiApplication (fonts); call from
// the thread that owns it.
namespace PicturePainter {

// A transparent 320x180 layer with the heading and title, burnt into videos.
QImage videoOverlay(const QString &heading, const QString &title);
// A logo, poster or still as PNG: a colour from key, the heading and the title.
QByteArray picturePng(QSize size, const QString &key, const QString &heading, const QString &title);

} // namespace PicturePainter
