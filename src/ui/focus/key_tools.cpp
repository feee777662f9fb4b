/*
 * Adds the application's current layout direction to QML's key parts for PhysicalKey::of().
 */
#include "ui/focus/key_tools.h"

#include "ui/focus/physical_key.h"

#include <QGuiApplication>

int KeyTools::physicalKey(int key, int modifiers, bool isAutoRepeat) const
{
    return PhysicalKey::of(key, modifiers, isAutoRepeat, QGuiApplication::layoutDirection());
}
