#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The start-up steps that need no window, in their order: the service registry,
// the app type, the local data directory with the core box, and the .env settings.
// Gives the one line to print when start-up must stop. Logging is switched off
// before, by main, ahead of the toolkit.
QCoro::Task<std::optional<QString>> startUpCore(const QString &appDataDirectory, const QString &envPath);
