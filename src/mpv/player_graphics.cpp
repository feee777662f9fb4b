/*
 * Picks Qt Quick's renderer from the environment setting or, failing that, from whether a GPU
 * render node opens.
 */
#include "mpv/player_graphics.h"

#include "mpv/render_node.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

namespace {

bool gpuRenderNodeOpens()
{
    // An unset or non-numeric variable reads as 0 and leaves the decision to the node.
    return qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") == 0 && renderNodeOpens();
}

} // namespace

void setUpPlayerGraphics()
{
    const QByteArray forced = qgetenv("NORVEL_GRAPHICS");
    const bool software = forced == "software" || (forced != "opengl" && !gpuRenderNodeOpens());
    QQuickWindow::setGraphicsApi(software ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL);
}
