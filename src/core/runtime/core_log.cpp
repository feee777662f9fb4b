/*
 * Defines the category object that the header's declaration refers to.
 */
#include "runtime/core_log.h"

Q_LOGGING_CATEGORY(lcCore, "norvel.core")
