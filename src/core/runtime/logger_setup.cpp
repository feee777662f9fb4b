/*
 * Sets one filter rule that names no message type, so warnings are silenced along with debug
 * output.
 */
#include "runtime/logger_setup.h"

#include <QLoggingCategory>

void initRootLogger()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
}
