#pragma once

#include "runtime/env_config.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The one AppConfig of the process: the app-wide values that later parts set and
// read, and the deployment settings once the .env file is loaded. The selected
// playlist's provider account is not one of them: the selection hands it to the
// repositories (ProviderAccount). UI thread only.
class AppConfig {
public:
    // Every lookup gives the same object.
    static AppConfig &instance();

    // Registration hook of the service registry; there is nothing to prepare.
    QCoro::Task<> init();

    // Deployment settings. Reading them before setEnv() is a programming error.
    void setEnv(EnvConfig env);
    bool hasEnv() const { return m_env.has_value(); }
    const EnvConfig &env() const;
    // A setting that must be there (DEFAULT_LOCK_CODE, PORTAL_URL, SCRAMBLE_ALPHABET...): "" when absent.
    QString setting(const QString &key) const;
    // apiBaseUrl, appVersion and isStoreBuild as the .env gives them.
    void applyEnv();

    // App-wide values; text values start as "".
    QString apiBaseUrl;
    QString appVersion;
    QString appType;
    QString localDataPath;
    QString deviceId;
    QString macAddress;
    QString deviceKey;
    QString portalPlaylistUrl;
    bool showArchiveIcon = false;
    bool isStoreBuild = false;

    // Back to a fresh process's values (tests).
    void reset();

    // The platform name the backend sees.
    static QString platformAppType();

private:
    AppConfig() = default;
    std::optional<EnvConfig> m_env;
};
