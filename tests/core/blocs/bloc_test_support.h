#pragma once

#include "runtime/http_override.h"
#include "blocs/content_bloc.h"
#include "repositories/content_repository.h"
#include "repositories/player_repository.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroTimer>
#include <QTemporaryDir>

// The real repositories over the store in a data directory, with one playlist box open,
// and a content machine on top of them: what one run of the app makes. A second run on
// the same directory is the app after a restart.
struct BlocTestRun {
    StorageRepository storage;
    PlayerRepository player{storage};
    ContentRepository content{MyHttpOverrides::createHttpClient(std::chrono::seconds(10)), storage};
    std::shared_ptr<ContentBloc> contentBloc = std::make_shared<ContentBloc>(player, storage, content);

    explicit BlocTestRun(const QString &dataDirectory) : storage(dataDirectory)
    {
        QCoro::waitFor(storage.initCoreStorage());
        QCoro::waitFor(storage.initDataStroage(QStringLiteral("test")));
    }
};

struct BlocTestDirectory {
    QTemporaryDir dir;
};

// One run over a temporary directory.
struct BlocTestWorld : BlocTestDirectory, BlocTestRun {
    BlocTestWorld() : BlocTestRun(dir.path()) {}
};

// Lets handlers that wait (timers, stores) run to their end.
inline void settle(std::chrono::milliseconds time = std::chrono::milliseconds(40))
{
    QCoro::waitFor(QCoro::sleepFor(time));
}
