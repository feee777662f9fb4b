#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The command line of norvel-backend.
struct BackendOptions {
    static constexpr quint16 kDefaultPort = 8470;

    quint16 port = kDefaultPort; // 0 picks a free port
    QString dataDir;             // holds the SQLite file; default a per-user data folder
    QString database;            // a postgresql:// URL instead of the SQLite file; "" for none
    QString demoProvider;        // base URL of the provider behind the demo playlists; "" for none
    QString messagesFile;        // notifications and themes for every device; "" for none
    QString envFile;             // the .env with SCRAMBLE_ALPHABET and PORTAL_URL
    bool addressLimits = true;   // sign-in limits per client address besides those per device

    // nullopt with a message in error (or the help text, with exitCode 0).
    static std::optional<BackendOptions> parse(const QStringList &arguments, QString *error, int *exitCode);
};
