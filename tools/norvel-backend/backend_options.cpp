/*
 * Turns the command line into a BackendOptions, or into a text to print and an exit code. The
 * parser first learns the options, then checks syntax, help and stray arguments, and then looks at
 * the values in turn; the first problem ends the call with nullopt and its message in error. It
 * opens no file and no database, so a wrong path is not noticed here. The application name must be
 * set before parse runs, since the default data folder depends on it.
 */
#include "backend_options.h"

#include "runtime/env_config.h"

#include <QCommandLineParser>
#include <QStandardPaths>
#include <QUrl>

namespace {

const char kDescription[] =
    "The Norvel account service on 127.0.0.1: authenticate, playlists, playlists/delete and\n"
    "parent-control/update with scrambled payloads, and the playlist portal page. Prints its base\n"
    "URL as the first line and keeps its devices and playlists in a SQLite file.";

} // namespace

std::optional<BackendOptions> BackendOptions::parse(const QStringList &arguments, QString *error, int *exitCode)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    // Only for options that take a value; no-address-limits below is a bare flag and so is added
    // by itself.
    auto valueOption = [&parser](const char *name, const char *text, const char *valueName) {
        parser.addOption(QCommandLineOption(QLatin1String(name), QLatin1String(text), QLatin1String(valueName)));
    };
    valueOption("port", "Port on 127.0.0.1 (default 8470); 0 picks a free one.", "N");
    valueOption("data", "Folder of the SQLite file (default: the per-user data folder).", "DIR");
    valueOption("database", "A PostgreSQL database instead of the SQLite file: postgresql://USER@HOST:PORT/NAME.",
                "URL");
    valueOption("demo-provider", "Provider base URL behind the two demo playlists, e.g. http://127.0.0.1:8471.", "URL");
    valueOption("messages", "JSON file {\"notifications\":[...],\"themes\":[...]} sent to every device.", "FILE");
    parser.addOption(QCommandLineOption(
        QStringLiteral("no-address-limits"),
        QStringLiteral("Limit sign-ins per device only, not per client address: for a service whose clients all "
                       "come through one address that limits by itself (a load balancer), or a load test.")));
    valueOption("env", "Settings file (default: $NORVEL_ENV_FILE, else the .env beside the executable).", "FILE");

    *exitCode = 2;
    // parse() reports a bad option through errorText(), where process() would print and exit by
    // itself. exitCode is already 2 here, so a nullopt from here on means a usage error unless
    // help resets it to 0.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    if (parser.isSet(help)) {
        *error = parser.helpText();
        *exitCode = 0;
        return std::nullopt;
    }
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first());
        return std::nullopt;
    }

    BackendOptions options;
    if (parser.isSet(QStringLiteral("port"))) {
        bool ok = false;
        const uint port = parser.value(QStringLiteral("port")).toUInt(&ok);
        // The range is checked before the cast to quint16, which would silently turn 70000 into
        // 4464. Text such as "-1" or "80a" leaves ok false.
        if (!ok || port > 65535) {
            *error = QStringLiteral("--port must be a whole number from 0 to 65535");
            return std::nullopt;
        }
        options.port = quint16(port);
    }
    options.dataDir = parser.isSet(QStringLiteral("data"))
                          ? parser.value(QStringLiteral("data"))
                          : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Also catches an explicit empty --data, and applies even when --database is given.
    if (options.dataDir.isEmpty()) {
        *error = QStringLiteral("no per-user data folder; give --data DIR");
        return std::nullopt;
    }
    options.database = parser.value(QStringLiteral("database"));
    // DeviceStore::open takes anything without one of these two prefixes for a folder, so a
    // mistyped URL must stop here instead of creating a directory.
    if (!options.database.isEmpty() && !options.database.startsWith(u"postgresql://")
        && !options.database.startsWith(u"postgres://")) {
        *error = QStringLiteral("--database must be a postgresql:// URL");
        return std::nullopt;
    }
    options.demoProvider = parser.value(QStringLiteral("demo-provider"));
    // main appends "/get.php" and "/playlist.m3u", so trailing slashes are cut to avoid a double
    // one. A value of only slashes ends up empty and counts as no provider.
    while (options.demoProvider.endsWith(u'/'))
        options.demoProvider.chop(1);
    if (!options.demoProvider.isEmpty()) {
        const QUrl url(options.demoProvider, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
            || url.host().isEmpty()) {
            *error = QStringLiteral("--demo-provider must be an http(s) URL");
            return std::nullopt;
        }
    }
    options.messagesFile = parser.value(QStringLiteral("messages"));
    options.addressLimits = !parser.isSet(QStringLiteral("no-address-limits"));
    options.envFile =
        parser.isSet(QStringLiteral("env")) ? parser.value(QStringLiteral("env")) : EnvConfig::defaultPath();
    return options;
}
