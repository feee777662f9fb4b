#pragma once

#include <QList>
#include <QPointF>
#include <QString>

class QQuickItem;
class QQuickWindow;

// A control a person could press now: it is in the accessibility tree with a
// role that takes a press, it is visible and enabled, and nothing lies over its
// centre (a dialog over a screen hides the screen's controls).
struct PressableControl {
    QQuickItem *item = nullptr;
    QString name;   // its accessible name
    QPointF centre; // window coordinates
};

class PressableControls {
public:
    // Every pressable control whose accessible name is text, or that shows text
    // in a text item of its own.
    static QList<PressableControl> named(QQuickWindow &window, const QString &text);
    // Every pressable control, for messages that list what there is.
    static QList<PressableControl> all(QQuickWindow &window);
};
