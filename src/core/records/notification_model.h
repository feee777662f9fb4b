#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// A message from the service to this device. Shared; equal only to itself. UI thread only.
struct NotificationModel {
    // The id of the update offer the home screen makes itself.
    static inline const QString updateAppId = QStringLiteral("update_app");

    QString id;
    QString title;
    QString message;
    QStringList deviceTypes; // empty: every kind of device
    QString createdAt;       // milliseconds since the epoch, in decimal

    // Whether a device of this app type is meant.
    bool isFor(const QString &appType) const { return deviceTypes.isEmpty() || deviceTypes.contains(appType); }

    // Throws RecordTypeError on a value of the wrong type.
    static std::shared_ptr<NotificationModel> fromJson(const QJsonObject &json);
    // One element that does not fit fails the whole list.
    static QList<std::shared_ptr<NotificationModel>> fromJsonList(const QJsonArray &array);
};

using NotificationModelPtr = std::shared_ptr<NotificationModel>;
