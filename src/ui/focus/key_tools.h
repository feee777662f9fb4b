#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Key events as QML hands them over, turned into PhysicalKey values, so views
// forward keys to their controllers with the same rules as C++ key handlers.
class KeyTools : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit KeyTools(QObject *parent = nullptr) : QObject(parent) {}

    // A PhysicalKey::Key; Other for repeats and keypad keys. Left and Right as the
    // application's layout direction has them: traded in a mirrored, right-to-left one.
    Q_INVOKABLE int physicalKey(int key, int modifiers, bool isAutoRepeat) const;
};
