/*
 * Defines the logging category declared in the header, under norvel.ui.
 */
#include "ui/shell/ui_log.h"

Q_LOGGING_CATEGORY(lcUi, "norvel.ui")
