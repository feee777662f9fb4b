#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>

// A colour theme the service offers: a background picture and the colour of its dialogs.
// Shared; equal only to itself. UI thread only.
struct ThemeModel {
    QString id;
    QString imageUrl;
    QString modalColor;

    // Throws RecordTypeError unless "theme_id" and "url" are texts.
    static std::shared_ptr<ThemeModel> fromJson(const QJsonObject &json);
    // One element that does not fit fails the whole list.
    static QList<std::shared_ptr<ThemeModel>> fromJsonList(const QJsonArray &array);
};

using ThemeModelPtr = std::shared_ptr<ThemeModel>;
