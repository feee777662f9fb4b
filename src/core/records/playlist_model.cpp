/*
 * Builds playlists from Qt JSON, one fromJson call for each array element. The first exception
 * leaves fromJsonList, so the caller gets a full list or none.
 */
#include "records/playlist_model.h"

#include "records/qjson_object_fields.h"
#include "records/record_fields.h"
#include "records/record_type_error.h"

std::shared_ptr<PlayListModel> PlayListModel::fromJson(const QJsonObject &json)
{
    const QJsonObjectFields map(json);
    // Checked apart because asText below would let a missing url through as its fallback.
    if (map.kindOf("url") != JsonField::Kind::String)
        throw RecordTypeError("url", "text");
    auto record = std::make_shared<PlayListModel>();
    record->id = RecordFields::textOf(map, "id");
    // More lenient than the url: a number is taken as its text.
    record->name = RecordFields::title(map, "name");
    record->url = RecordFields::asText(map, "url", QString());
    record->isProtected = RecordFields::asBool(map, "is_protected");
    record->isDemo = RecordFields::asBool(map, "is_demo");
    return record;
}

QList<PlayListModelPtr> PlayListModel::fromJsonList(const QJsonArray &array)
{
    QList<PlayListModelPtr> list;
    list.reserve(array.size());
    for (const QJsonValue &value : array) {
        if (!value.isObject())
            throw RecordTypeError("urls", "a list of objects");
        list.append(fromJson(value.toObject()));
    }
    return list;
}
