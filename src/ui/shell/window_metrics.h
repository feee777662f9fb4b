#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Layout questions QML asks about the window.
class WindowMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // The large layout of a window this size.
    Q_INVOKABLE static bool isFullScreen(double width, double height);
};
