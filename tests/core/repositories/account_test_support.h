#pragma once

// Shared set-up of the account tests: a store, the repositories and the state
// machines wired as the app shell wires them, and a view context that records
// what it was asked to show.
#include "app/app_config.h"
#include "app/env_config.h"
#include "app/http_override.h"
#include "app/view_context.h"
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
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

inline const QByteArray kTestAlphabet = "5Mzu8SaTD6kPtdyn0lxKYmXBZN79bUQR2CjEAL4gVpcs1fqJeoWi3IvOHGrFhw";

struct RecordingViewContext : ViewContext {
    QStringList toasts;
    int noConnectShown = 0;
    std::function<void()> reload;

    void showToast(const QString &message) override { toasts << message; }
    void showNoConnectAlert(std::function<void()> reloadAction) override
    {
        ++noConnectShown;
        reload = std::move(reloadAction);
    }
    void showChoiceDialog(const ChoiceDialogRequest &, std::function<void(int)>) override {}
};

struct AccountTest : ::testing::Test {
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
    RecordingViewContext context;
    int wentHome = 0;

    // apiUrl: the account service's base URL, ending in "/".
    void setUpAccount(const QString &apiUrl)
    {
        AppConfig &config = AppConfig::instance();
        config.reset();
        config.setEnv(EnvConfig::parse("API_URL=" + apiUrl.toUtf8() + "\nSCRAMBLE_ALPHABET=" + kTestAlphabet
                                       + "\nDEFAULT_LOCK_CODE=7391\nPORTAL_URL=http://127.0.0.1:1/portal/\n"));
        config.applyEnv();
        config.appType = QStringLiteral("Linux");
        config.appVersion = QStringLiteral("0.1.0");
        QCoro::waitFor(storage.initCoreStorage());
        repository.setBlocs({playLists, user, contents, notifications, themes});
        repository.setGoHome([this] { ++wentHome; });
    }

    void TearDown() override
    {
        // A load started by a selection runs on; it must end before the repositories go.
        (void)QTest::qWaitFor([this] { return contents->state().status != ContentProcessStatus::LOADING; }, 30000);
        QTest::qWait(60);
        AppConfig::instance().reset();
    }
};
