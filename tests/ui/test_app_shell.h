#pragma once

#include "runtime/service_registry.h"
#include "runtime/start_up.h"
#include "ui/shell/my_app.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The core services in a private data directory and the app shell, made once
// per process (the shell is a process-wide singleton, as in the app). Null
// when start-up failed; the failure is reported.
inline MyApp *testAppShell()
{
    if (MyApp::instance())
        return MyApp::instance();
    static QTemporaryDir dataDir;
    const auto failure = QCoro::waitFor(startUpCore(dataDir.path(), QStringLiteral(NORVEL_SOURCE_DIR "/.env")));
    if (failure) {
        ADD_FAILURE() << qPrintable(*failure);
        return nullptr;
    }
    // Lives until the process ends, like the app's own shell.
    return new MyApp(ServiceRegistry::instance(), QStringLiteral("en_US"));
}
