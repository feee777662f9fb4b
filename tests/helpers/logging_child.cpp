// Sets up logging as the app does, then says one line in the core's area, one in Qt's
// default category and one in Qt's "qml" category, for the logging test.

#include "runtime/core_log.h"
#include "runtime/logger_setup.h"

#include <QCoreApplication>
#include <QLoggingCategory>

int main(int argc, char **argv)
{
    initRootLogger();
    QCoreApplication app(argc, argv);
    qCDebug(lcCore) << "core speaks";
    qWarning() << "default speaks";
    qCWarning(QLoggingCategory("qml")) << "qml speaks";
    return 0;
}
