#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The colour picker's wheel: hue around the circle (red at the right, turning
// counter-clockwise), saturation from the centre out, drawn at the colour's value.
// A point picked on it keeps the colour's value and alpha. UI thread only.
class ColorWheel : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // 0..1: the brightness the wheel is drawn at.
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY colorChanged)
public:
    explicit ColorWheel(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    double value() const { return m_color.valueF(); }
    void setValue(double value);

    // The colour at (x, y) in the item; a point outside the circle takes the rim's.
    Q_INVOKABLE void pickAt(double x, double y);

    // The colour at offset from the centre of a wheel of this radius.
    static QColor colorAt(QPointF offset, double radius, double value, double alpha);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorChanged();
    // A change made on the wheel or its value, not one set from outside.
    void picked(const QColor &color);

private:
    void change(const QColor &color);
    void drawWheel(int side);

    QColor m_color = Qt::white;
    QImage m_wheel;
    double m_wheelValue = -1;
    // The hue and saturation last picked, kept while the value is 0 (where black has none).
    double m_hue = 0;
    double m_saturation = 0;
};
