#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>

// One playlist of the device as the backend lists it. Shared between the playlist
// state and the screens; equal only to itself. UI thread only.
struct PlayListModel {
    QString id;
    QString name;
    QString url;
    bool isProtected = false; // the URL is not shown
    bool isDemo = false;      // cannot be edited or deleted

    // Throws RecordTypeError when "url" is missing or not a text, or a flag is not a bool.
    static std::shared_ptr<PlayListModel> fromJson(const QJsonObject &json);
    // Every element must be a playlist object; one that is not fails the whole list.
    static QList<std::shared_ptr<PlayListModel>> fromJsonList(const QJsonArray &array);
};

using PlayListModelPtr = std::shared_ptr<PlayListModel>;
