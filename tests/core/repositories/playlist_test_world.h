#pragma once

// The real repositories and the state machines that playlist selection drives,
// over a store in a temporary folder, for the selection and account tests.
#include "runtime/http_override.h"
#include "blocs/content_bloc.h"
#include "blocs/notification_bloc.h"
#include "blocs/playlist_bloc.h"
#include "blocs/theme_bloc.h"
#include "blocs/user_bloc.h"
#include "repositories/content_repository.h"
#include "repositories/data_encode_repository.h"
#include "repositories/player_repository.h"
#include "repositories/playlist_repository.h"
#include "repositories/util_repository.h"
#include "storage/storage_repository.h"

#include <QTemporaryDir>
#include <QTest>

struct PlaylistTestWorld {
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    UtilRepository util{storage};
    DataEncodeRepository dataEncode;
    PlayerRepository player{util, storage};
    ContentRepository content{MyHttpOverrides::createHttpClient(ContentRepository::kTimeout), storage};
    PlaylistRepository repository{MyHttpOverrides::createHttpClient(PlaylistRepository::kTimeout), storage, util,
                                  dataEncode};
    std::shared_ptr<PlayListBloc> playLists = std::make_shared<PlayListBloc>(repository);
    std::shared_ptr<UserBloc> user = std::make_shared<UserBloc>();
    std::shared_ptr<ContentBloc> contents = std::make_shared<ContentBloc>(player, storage, content);
    std::shared_ptr<NotificationBloc> notifications = std::make_shared<NotificationBloc>(util);
    std::shared_ptr<ThemeBloc> themes = std::make_shared<ThemeBloc>(storage);

    // A load started by a selection runs on; it must end before the repositories go.
    bool waitForLoad()
    {
        return QTest::qWaitFor([this] { return contents->state().status != ContentProcessStatus::LOADING; }, 30000);
    }
};
