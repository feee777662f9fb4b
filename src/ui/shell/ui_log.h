#pragma once

#include <QLoggingCategory>

// The screens', dialogs' and shell's messages (QML's own go to Qt's "qml" and "js" categories).
// Off unless QT_LOGGING_RULES asks (runtime/logger_setup.h).
Q_DECLARE_LOGGING_CATEGORY(lcUi)
