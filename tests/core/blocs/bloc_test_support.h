#pragma once

#include "runtime/http_override.h"
#include "blocs/content_bloc.h"
#include "repositories/content_repository.h"
#include "repositories/player_repository.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroTimer>
#include <QTemporaryDir>

// The real repositories over a store in a temporary directory, with one
// playlist box open, and a content machine on top of them.
struct BlocTestWorld {
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    PlayerRepository player{storage};
    ContentRepository content{MyHttpOverrides::createHttpClient(std::chrono::seconds(10)), storage};
    std::shared_ptr<ContentBloc> contentBloc = std::make_shared<ContentBloc>(player, storage, content);

    BlocTestWorld()
    {
        QCoro::waitFor(storage.initCoreStorage());
        QCoro::waitFor(storage.initDataStroage(QStringLiteral("test")));
    }
};

// Lets handlers that wait (timers, stores) run to their end.
inline void settle(std::chrono::milliseconds time = std::chrono::milliseconds(40))
{
    QCoro::waitFor(QCoro::sleepFor(time));
}
