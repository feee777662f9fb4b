/*
 * Turns JSON text into the notifications and themes to send, or into an error message. load reads
 * the file and passes its bytes to parse, which checks every entry before it returns, so a caller
 * gets the whole set or nothing. The error pointer is written without a null check, and only on
 * failure.
 */
#include "account_messages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

std::optional<AccountMessages> AccountMessages::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    auto messages = parse(file.readAll(), error);
    // parse does not know the path, so it is put in front of the message here.
    if (!messages)
        *error = path + QStringLiteral(": ") + *error;
    return messages;
}

std::optional<AccountMessages> AccountMessages::parse(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // False for broken JSON and for valid JSON of another kind; with "[]" the parser reports no
    // error and the second message is used.
    if (!document.isObject()) {
        *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                              : QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    for (const char *key : {"notifications", "themes"}) {
        const QJsonValue value = root.value(QLatin1String(key));
        // An absent key is undefined and later becomes an empty array, while an explicit null is
        // refused.
        if (!value.isUndefined() && !value.isArray()) {
            *error = QStringLiteral("\"%1\" is not an array").arg(QLatin1String(key));
            return std::nullopt;
        }
    }
    AccountMessages messages{root.value(QStringLiteral("notifications")).toArray(),
                             root.value(QStringLiteral("themes")).toArray()};
    for (const QJsonValue &notification : std::as_const(messages.notifications)) {
        if (!notification.isObject()) {
            *error = QStringLiteral("a notification is not an object");
            return std::nullopt;
        }
    }
    for (const QJsonValue &theme : std::as_const(messages.themes)) {
        // Indexing a value that is not an object gives undefined, so a theme that is a bare number
        // is refused here too.
        if (!theme[QStringLiteral("theme_id")].isString() || !theme[QStringLiteral("url")].isString()) {
            *error = QStringLiteral("a theme lacks a text \"theme_id\" or \"url\"");
            return std::nullopt;
        }
    }
    return messages;
}
