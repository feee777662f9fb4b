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
        FullScreen, // F
        Mute,       // M
        // The keyboard's media keys; the desktop's media controls ask the same of the player.
        MediaPlayPause,
        MediaPlay,
        MediaPause,
        MediaStop,
        MediaNext,
        MediaPrevious,
        // Number zapping: the digit keys of the main block and of the keypad.
        Digit0,
        Digit1,
        Digit2,
        Digit3,
        Digit4,
        Digit5,
        Digit6,
        Digit7,
        Digit8,
        Digit9,
        // Paging and the programme guide.
        PageUp,
        PageDown,
        Home,
        Guide,       // the remote's guide key, and G
        Search,      // S and "/"
        PreviousDay, // Ctrl with the arrow towards the start of a row
        NextDay,
    };
    Q_ENUM(Key)

    static bool isMedia(Key key) { return key >= MediaPlayPause && key <= MediaPrevious; }
    // 0 to 9 for a digit key, else -1.
    static int digitOf(Key key) { return key >= Digit0 && key <= Digit9 ? int(key - Digit0) : -1; }

    // The key of a key-down event. Repeats (a held key), key-ups and the numeric
    // keypad's keys (its Enter and arrows) give Other, except its digits. In a
    // right-to-left layout, mirrored, Left and Right trade places: Right moves
    // towards the start of a row, which is then on the right.
    static Key of(const QKeyEvent &event, Qt::LayoutDirection direction);
    // The same from the parts QML hands over.
    static Key of(int qtKey, int modifiers, bool isAutoRepeat, Qt::LayoutDirection direction);
};
