/*
 * Republishes Qt's application-wide layout direction to QML; nothing is stored here, so a read
 * asks Qt afresh.
 */
#include "ui/shell/writing_direction.h"

#include <QGuiApplication>

WritingDirection::WritingDirection(QObject *parent) : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::layoutDirectionChanged, this, &WritingDirection::rightToLeftChanged);
}

bool WritingDirection::rightToLeft() const
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}
