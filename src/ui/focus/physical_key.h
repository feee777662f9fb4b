#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;

// The keys screens act on, by physical key. Anything else is Other.
class PhysicalKey {
    Q_GADGET
    QML_ELEMENT
    QML_UNCREATABLE("An enumeration")
public:
    enum Key {
        Other,
        Escape,
        Enter,
        Space,
        Tab,
        Right,
        Left,
        Down,
        Up,
        // Beyond the arrows: what desktop players answer.
        FullScreen,     // F
        Mute,           // M
        MediaPlayPause, // the keyboard's play/pause media key
    };
    Q_ENUM(Key)

    // The key of a key-down event. Repeats (a held key), key-ups and the numeric
    // keypad's keys (its Enter and arrows) give Other.
    static Key of(const QKeyEvent &event);
    // The same from the parts QML hands over.
    static Key of(int qtKey, int modifiers, bool isAutoRepeat);
};
