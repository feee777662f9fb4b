#pragma once

#include <QJsonArray>
#include <QString>
#include <optional>

// The notifications and colour themes sent to every device with its account.
struct AccountMessages {
    QJsonArray notifications;
    QJsonArray themes;

    // Reads {"notifications": [...], "themes": [...]} (either may be absent). Refuses what
    // the app would drop whole: a notification that is not an object, a theme without a
    // text "theme_id" and "url".
    static std::optional<AccountMessages> load(const QString &path, QString *error);
    static std::optional<AccountMessages> parse(const QByteArray &json, QString *error);
};
