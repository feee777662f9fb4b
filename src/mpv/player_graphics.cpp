#include "mpv/player_graphics.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

void setUpPlayerGraphics()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}
