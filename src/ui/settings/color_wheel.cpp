/*
 * Turns points on a disc into HSV colours and back into a mark's position. Picks and value changes
 * go through change(), which calls setColor() and then emits picked(); setColor() alone emits only
 * colorChanged(). Hue and saturation are held beside the colour, because grey and black cannot
 * carry them. The wheel image is cached and redrawn only for a new size or value.
 */
#include "ui/settings/color_wheel.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

ColorWheel::ColorWheel(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ColorWheel::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    // hsvHueF() is -1 for a colour without hue; the last hue then stays, and the mark keeps its
    // direction.
    if (color.hsvHueF() >= 0)
        m_hue = color.hsvHueF();
    if (color.valueF() > 0)
        m_saturation = color.hsvSaturationF();
    Q_EMIT colorChanged();
    update();
}

void ColorWheel::setValue(double value)
{
    // Built from the kept hue and saturation, not from m_color: going from value 1 to 0 and back
    // returns the same colour instead of a grey.
    change(QColor::fromHsvF(float(m_hue), float(m_saturation), float(qBound(0.0, value, 1.0)), m_color.alphaF()));
}

void ColorWheel::change(const QColor &color)
{
    const double hue = m_hue;
    const double saturation = m_saturation;
    setColor(color);
    // Grey and black carry no hue (nor black a saturation): keep what was picked.
    if (color.hsvSaturationF() <= 0)
        m_hue = hue;
    if (color.valueF() <= 0)
        m_saturation = saturation;
    Q_EMIT picked(m_color);
}

// With radius 100, offset (0, -50) is straight up: angle pi/2, hue 0.25, saturation 0.5. Offset
// (0, 50) gives -pi/2, turned into 3pi/2 and hue 0.75.
QColor ColorWheel::colorAt(QPointF offset, double radius, double value, double alpha)
{
    const double distance = std::hypot(offset.x(), offset.y());
    const double saturation = radius > 0 ? std::min(1.0, distance / radius) : 0.0;
    // Screen y grows downwards; the hue turns counter-clockwise as on paper.
    double angle = std::atan2(-offset.y(), offset.x());
    if (angle < 0)
        angle += 2 * std::numbers::pi;
    const double hue = std::fmod(angle / (2 * std::numbers::pi), 1.0);
    return QColor::fromHsvF(float(hue), float(saturation), float(qBound(0.0, value, 1.0)), float(alpha));
}

void ColorWheel::pickAt(double x, double y)
{
    const double radius = std::min(width(), height()) / 2;
    const QColor color = colorAt(QPointF(x - width() / 2, y - height() / 2), radius, value(), m_color.alphaF());
    // Stored before change(), which saves and restores these two: at value 0 the mark still moves
    // to the picked point.
    m_hue = std::max(0.0, double(color.hsvHueF()));
    m_saturation = color.hsvSaturationF();
    change(color);
}

void ColorWheel::drawWheel(int side)
{
    m_wheel = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    m_wheel.fill(Qt::transparent);
    const double radius = side / 2.0;
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(m_wheel.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Measured from the pixel's centre: with side 4, column 0 lies at -1.5 and column 3 at
            // 1.5, so the wheel is symmetric.
            const QPointF offset(x + 0.5 - radius, y + 0.5 - radius);
            // Alpha is fixed at 1 because rgba() is not premultiplied while the image format is;
            // the two agree only for opaque pixels.
            if (std::hypot(offset.x(), offset.y()) <= radius)
                line[x] = colorAt(offset, radius, value(), 1.0).rgba();
        }
    }
    m_wheelValue = value();
}

void ColorWheel::paint(QPainter *painter)
{
    const int side = int(std::min(width(), height()));
    if (side <= 0)
        return;
    // A hue or saturation change leaves the cached image valid and only moves the mark.
    if (m_wheel.width() != side || m_wheelValue != value())
        drawWheel(side);
    const QPointF origin((width() - side) / 2, (height() - side) / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(origin, QSizeF(side, side)));
    painter->setClipPath(circle);
    painter->drawImage(origin, m_wheel);
    // The clip ends here so that a mark on the rim is drawn whole.
    painter->setClipping(false);

    // The mark where the colour sits on the wheel.
    const double radius = side / 2.0;
    const double angle = m_hue * 2 * std::numbers::pi;
    const QPointF centre = origin + QPointF(radius, radius);
    // The inverse of colorAt(), with the sine negated for the same downward y: hue 0.25 and
    // saturation 0.5 at radius 100 put the mark 50 above the centre.
    const QPointF mark = centre + QPointF(std::cos(angle), -std::sin(angle)) * (m_saturation * radius);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(value() > 0.5 ? Qt::black : Qt::white, 2));
    painter->drawEllipse(mark, 7, 7);
}
