#pragma once

#include <QLoggingCategory>

// The core library's messages: storage, repositories, guides, playback rules.
// Off unless QT_LOGGING_RULES asks (runtime/logger_setup.h).
Q_DECLARE_LOGGING_CATEGORY(lcCore)
