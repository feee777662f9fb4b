#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The buttons of the detail screens, as their views name them (DetailButton.Trailer).
// An object type only so that tools resolve the name in bindings.
class DetailButton : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An enumeration")
public:
    enum Button { None = -1, Trailer, WatchNow, Favorite, OtherPlayer };
    Q_ENUM(Button)
};
