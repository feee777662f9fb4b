#pragma once

// Shared set-up of the account tests: a store, the repositories, the state
// machines and the session wired as the app shell wires them, and a view context
// that records what it was asked to show.
#include "runtime/app_config.h"
#include "runtime/env_config.h"
#include "runtime/view_context.h"
#include "playlist_test_world.h"
#include "storage/storage_keys.h"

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

struct AccountTest : ::testing::Test, PlaylistTestWorld {
    RecordingViewContext context;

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
    }

    void TearDown() override
    {
        waitForLoad();
        QTest::qWait(60);
        AppConfig::instance().reset();
    }
};
