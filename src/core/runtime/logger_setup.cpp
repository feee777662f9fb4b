#include "runtime/logger_setup.h"

#include <QLoggingCategory>
#include <QtGlobal>

namespace {
void discardMessage(QtMsgType, const QMessageLogContext &, const QString &) {}
} // namespace

void initRootLogger()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    qInstallMessageHandler(discardMessage);
}
