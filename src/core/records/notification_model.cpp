/*
 * Builds notifications from Qt JSON. fromJsonList hands each object to fromJson, which reads the
 * plain fields through RecordFields and walks the device list itself; a RecordTypeError from
 * either leaves no partial result.
 */
#include "records/notification_model.h"

#include "records/qjson_object_fields.h"
#include "records/record_fields.h"
#include "records/record_type_error.h"

std::shared_ptr<NotificationModel> NotificationModel::fromJson(const QJsonObject &json)
{
    const QJsonObjectFields map(json);
    auto record = std::make_shared<NotificationModel>();
    record->id = RecordFields::textOf(map, "_id");
    record->title = RecordFields::asText(map, "title", QStringLiteral("Unknown"));
    // A missing message becomes an empty text, while a number or other non-text throws.
    record->message = RecordFields::asText(map, "message", QString());
    // Backends write the creation time as text or as a number; both read as its decimal text.
    record->createdAt = RecordFields::textOr(map, "created_at", QString());
    const QJsonValue types = json.value(QLatin1String("device_types"));
    // Missing and null both leave deviceTypes empty, which isFor takes as meant for every app
    // type.
    if (!types.isNull() && !types.isUndefined()) {
        if (!types.isArray())
            throw RecordTypeError("device_types", "a list of texts");
        for (const QJsonValue &type : types.toArray()) {
            // A single entry that is not a text fails the whole notification.
            if (!type.isString())
                throw RecordTypeError("device_types", "a list of texts");
            record->deviceTypes.append(type.toString());
        }
    }
    return record;
}

QList<NotificationModelPtr> NotificationModel::fromJsonList(const QJsonArray &array)
{
    QList<NotificationModelPtr> list;
    list.reserve(array.size());
    for (const QJsonValue &value : array) {
        if (!value.isObject())
            throw RecordTypeError("notifications", "a list of objects");
        list.append(fromJson(value.toObject()));
    }
    return list;
}
