#include "backend_command.h"

#include "runtime/app_config.h"
#include "runtime/env_config.h"
#include "runtime/http_override.h"
#include "repositories/backend_client.h"
#include "repositories/data_encode_repository.h"
#include "repositories/device_identity.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <cstdio>

namespace {

const QString kHelp =
    QStringLiteral("  backend [--device-id ID]     sign this machine in at the account service of the .env\n"
                   "                               (API_URL; NORVEL_ENV_FILE names another .env) and print\n"
                   "                               the decoded account; playlist passwords are masked\n");

// Passwords in query values ("password=") and in Xtream stream paths stay private.
QString masked(const QString &url)
{
    QUrl parsed(url);
    QUrlQuery query(parsed);
    if (query.hasQueryItem(QStringLiteral("password"))) {
        query.removeAllQueryItems(QStringLiteral("password"));
        query.addQueryItem(QStringLiteral("password"), QStringLiteral("****"));
        parsed.setQuery(query);
    }
    if (!parsed.password().isEmpty())
        parsed.setPassword(QStringLiteral("****"));
    return parsed.toString();
}

int run(const QStringList &args)
{
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        printOut(QStringLiteral("Usage:\n") + kHelp);
        return 0;
    }
    QString deviceId;
    if (args.size() == 2 && args[0] == u"--device-id")
        deviceId = args[1];
    else if (!args.isEmpty())
        return usageError(QStringLiteral("backend takes no arguments but --device-id ID"));

    QString error;
    const std::optional<EnvConfig> env = EnvConfig::load(EnvConfig::defaultPath(), &error);
    if (!env) {
        std::fprintf(stderr, "norvel-inspect: %s\n", qPrintable(error));
        return 1;
    }
    AppConfig &config = AppConfig::instance();
    config.setEnv(*env);
    config.applyEnv();
    config.appType = AppConfig::platformAppType();
    if (deviceId.isEmpty())
        deviceId = DeviceIdentity::firstWiredMacAddress();
    if (deviceId.isEmpty())
        deviceId = DeviceIdentity::machineId();

    auto http = MyHttpOverrides::createHttpClient(std::chrono::seconds(60));
    DataEncodeRepository dataEncode;
    BackendClient backend(*http, dataEncode);
    const QJsonObject request{{QStringLiteral("app_device_id"), deviceId},
                              {QStringLiteral("app_type"), config.appType},
                              {QStringLiteral("version"), config.appVersion}};
    const std::optional<QJsonObject> answer = QCoro::waitFor(backend.post(QStringLiteral("authenticate"), request));
    if (!answer || !answer->value(QStringLiteral("data")).isString()) {
        std::fprintf(stderr, "norvel-inspect: no account from %s (service down, or not a JSON answer)\n",
                     qPrintable(config.apiBaseUrl + QStringLiteral("authenticate")));
        return 1;
    }
    QJsonObject account;
    try {
        const std::optional<QJsonValue> decoded =
            dataEncode.customDecode(answer->value(QStringLiteral("data")).toString());
        account = decoded ? decoded->toObject() : QJsonObject();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "norvel-inspect: the account cannot be decoded: %s\n", e.what());
        return 1;
    }
    QJsonArray playlists;
    for (const QJsonValue &value : account.value(QStringLiteral("urls")).toArray()) {
        QJsonObject playlist = value.toObject();
        playlist.insert(QStringLiteral("url"), masked(playlist.value(QStringLiteral("url")).toString()));
        playlists.append(playlist);
    }
    account.insert(QStringLiteral("urls"), playlists);
    account.insert(QStringLiteral("app_device_id"), deviceId);
    printOut(QString::fromUtf8(QJsonDocument(account).toJson(QJsonDocument::Indented)));
    return 0;
}

} // namespace

InspectCommand backendCommand()
{
    return {QStringLiteral("backend"), kHelp, &run};
}
