#pragma once

#include <QLoggingCategory>

// The player engine's messages. Off unless QT_LOGGING_RULES asks (runtime/logger_setup.h).
Q_DECLARE_LOGGING_CATEGORY(lcMpv)
