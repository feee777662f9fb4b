/*
 * Reduces Qt key events to the Key values that screens handle. The event overload lets only key
 * presses through and passes their parts to the second one. There the order of the tests matters:
 * repeats go first, then digits, keypad keys and Ctrl with an arrow, and the switch takes what
 * remains.
 */
#include "ui/focus/physical_key.h"

#include <QKeyEvent>

PhysicalKey::Key PhysicalKey::of(const QKeyEvent &event, Qt::LayoutDirection direction)
{
    if (event.type() != QEvent::KeyPress)
        return Other;
    return of(event.key(), int(event.modifiers()), event.isAutoRepeat(), direction);
}

PhysicalKey::Key PhysicalKey::of(int qtKey, int modifiers, bool isAutoRepeat, Qt::LayoutDirection direction)
{
    const bool mirrored = direction == Qt::RightToLeft;
    if (isAutoRepeat)
        return Other;
    // Tested before the keypad check so that keypad digits count too. Qt::Key_7 is 7 past
    // Qt::Key_0 and gives Digit7, which needs Digit0 to Digit9 to stay consecutive.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9 && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return Key(Digit0 + (qtKey - Qt::Key_0));
    if (modifiers & Qt::KeypadModifier)
        return Other;
    // Shift is left out on purpose of this test: some keyboard layouts need it to type "/".
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Must precede the switch, which would return a plain arrow. Ctrl+Right gives NextDay, but
    // PreviousDay when mirrored.
    if (modifiers & Qt::ControlModifier && (qtKey == Qt::Key_Left || qtKey == Qt::Key_Right))
        return (qtKey == Qt::Key_Right) != mirrored ? NextDay : PreviousDay;
    switch (qtKey) {
    case Qt::Key_PageUp:
        return PageUp;
    case Qt::Key_PageDown:
        return PageDown;
    case Qt::Key_Home:
        return Home;
    case Qt::Key_Guide:
        return Guide;
    case Qt::Key_G:
        return plain ? Guide : Other;
    case Qt::Key_S:
    case Qt::Key_Slash:
        return plain ? Search : Other;
    case Qt::Key_Escape:
        return Escape;
    case Qt::Key_Return:
        return Enter;
    case Qt::Key_Space:
        return Space;
    case Qt::Key_Tab:
        return Tab;
    case Qt::Key_Right:
        return mirrored ? Left : Right;
    case Qt::Key_Left:
        return mirrored ? Right : Left;
    case Qt::Key_Down:
        return Down;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_F:
        return plain ? FullScreen : Other;
    case Qt::Key_M:
        return plain ? Mute : Other;
    case Qt::Key_MediaTogglePlayPause:
        return MediaPlayPause;
    case Qt::Key_MediaPlay:
        return MediaPlay;
    case Qt::Key_MediaPause:
        return MediaPause;
    case Qt::Key_MediaStop:
        return MediaStop;
    case Qt::Key_MediaNext:
        return MediaNext;
    case Qt::Key_MediaPrevious:
        return MediaPrevious;
    default:
        return Other;
    }
}
