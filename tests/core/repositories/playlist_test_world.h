#pragma once

// The real repositories, the state machines and the playlist session that drives
// them, over a store in a temporary folder, for the selection and account tests.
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
#include "session/playlist_session.h"
#include "storage/storage_repository.h"

#include <QTemporaryDir>
#include <QTest>

struct PlaylistTestWorld {
    QTemporaryDir dir;
    StorageRepository storage{dir.path()};
    UtilRepository util{storage};
    DataEncodeRepository dataEncode;
    PlayerRepository player{storage};
    ContentRepository content{MyHttpOverrides::createHttpClient(ContentRepository::kTimeout), storage};
    PlaylistRepository repository{MyHttpOverrides::createHttpClient(PlaylistRepository::kTimeout), storage, dataEncode};
    std::shared_ptr<PlayListBloc> playLists = std::make_shared<PlayListBloc>();
    std::shared_ptr<UserBloc> user = std::make_shared<UserBloc>();
    std::shared_ptr<ContentBloc> contents = std::make_shared<ContentBloc>(player, storage, content);
    std::shared_ptr<NotificationBloc> notifications = std::make_shared<NotificationBloc>(util);
    std::shared_ptr<ThemeBloc> themes = std::make_shared<ThemeBloc>(storage);
    // Counts the home screens the session opened; onGoHome, when set, runs at each.
    int wentHome = 0;
    std::function<void()> onGoHome;
    PlaylistSession session{
        {repository, storage, util, content, player}, {playLists, user, contents, notifications, themes}, [this] {
            ++wentHome;
            if (onGoHome)
                onGoHome();
        }};

    // A load started by a selection runs on; it must end before the repositories go.
    bool waitForLoad()
    {
        return QTest::qWaitFor([this] { return contents->state().status != ContentProcessStatus::LOADING; }, 30000);
    }
};
