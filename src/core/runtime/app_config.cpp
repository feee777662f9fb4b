/*
 * Keeps the deployment settings in an optional that is empty until setEnv(); env() throws before
 * then, and so do setting() and applyEnv(), which read through it. applyEnv() copies three values
 * into public fields, so a later setEnv() does not change those until it runs again.
 */
#include "runtime/app_config.h"

#include <stdexcept>

AppConfig &AppConfig::instance()
{
    static AppConfig config;
    return config;
}

QCoro::Task<> AppConfig::init()
{
    co_return;
}

void AppConfig::setEnv(EnvConfig env)
{
    m_env = std::move(env);
}

const EnvConfig &AppConfig::env() const
{
    if (!m_env)
        throw std::logic_error("the .env configuration has not been loaded");
    return *m_env;
}

QString AppConfig::setting(const QString &key) const
{
    return env().value(key, QString());
}

void AppConfig::applyEnv()
{
    apiBaseUrl = env().value(QStringLiteral("API_URL"), QString());
    // An absent version is sent and shown as the text "null", as before.
    appVersion = env().value(QStringLiteral("APP_VERSION"), QStringLiteral("null"));
    // Just the text 1 counts: "true" or an absent key gives false.
    isStoreBuild = env().value(QStringLiteral("IS_BUILD_FOR_STORE"), QString()) == QLatin1String("1");
}

void AppConfig::reset()
{
    // The assignment also empties m_env, so env() throws again until the next setEnv().
    AppConfig fresh;
    *this = fresh;
}

QString AppConfig::platformAppType()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Windows");
#else
    return QStringLiteral("Linux");
#endif
}
