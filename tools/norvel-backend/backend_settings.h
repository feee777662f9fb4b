#pragma once

#include <QString>
#include <optional>

// What the backend takes from the deployment settings it shares with the app.
struct BackendSettings {
    QString scrambleAlphabet; // SCRAMBLE_ALPHABET, checked
    QString portalUrl;        // PORTAL_URL, "" when absent

    // nullopt with a reason when the file cannot be read or the alphabet is missing or unusable.
    static std::optional<BackendSettings> load(const QString &envFile, QString *error);
};
