/*
 * Looks for a render node that this process can both read and write.
 */
#include "mpv/render_node.h"

#include <QDir>

#include <unistd.h>

bool renderNodeOpens()
{
    const QDir devices(QStringLiteral("/dev/dri"));
    // Device nodes are not regular files, so they are listed only with QDir::System.
    for (const QString &node : devices.entryList({QStringLiteral("renderD*")}, QDir::System)) {
        if (access(devices.filePath(node).toLocal8Bit().constData(), R_OK | W_OK) == 0)
            return true;
    }
    return false;
}
