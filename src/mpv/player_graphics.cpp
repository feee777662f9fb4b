#include "mpv/player_graphics.h"

#include <QDir>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <unistd.h>

namespace {

bool gpuRenderNodeOpens()
{
    if (qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0)
        return false;
    const QDir devices(QStringLiteral("/dev/dri"));
    for (const QString &node : devices.entryList({QStringLiteral("renderD*")}, QDir::System)) {
        if (access(devices.filePath(node).toLocal8Bit().constData(), R_OK | W_OK) == 0)
            return true;
    }
    return false;
}

} // namespace

void setUpPlayerGraphics()
{
    const QByteArray forced = qgetenv("NORVEL_GRAPHICS");
    const bool software = forced == "software" || (forced != "opengl" && !gpuRenderNodeOpens());
    QQuickWindow::setGraphicsApi(software ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL);
}
