/*
 * Makes the item a focus scope and adopts a new controller before announcing it; null only clears
 * the pointer.
 */
#include "ui/pages/page_frame.h"

PageFrame::PageFrame(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
}

void PageFrame::setController(QObject *controller)
{
    if (m_controller == controller)
        return;
    if (controller)
        controller->setParent(this);
    m_controller = controller;
    Q_EMIT controllerChanged();
}
