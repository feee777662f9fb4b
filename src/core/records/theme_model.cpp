/*
 * Turns the service's theme JSON into shared records; the list form sends each element through the
 * single form, so one bad theme throws and no list is returned.
 */
#include "records/theme_model.h"

#include "records/qjson_object_fields.h"
#include "records/record_fields.h"
#include "records/record_type_error.h"

namespace {

// The kind is checked first so that a missing or non-text value throws instead of being covered by
// asText's empty fallback.
QString requiredText(const JsonFields &map, std::string_view key)
{
    if (map.kindOf(key) != JsonField::Kind::String)
        throw RecordTypeError(key, "text");
    return RecordFields::asText(map, key, QString());
}

} // namespace

std::shared_ptr<ThemeModel> ThemeModel::fromJson(const QJsonObject &json)
{
    const QJsonObjectFields map(json);
    auto record = std::make_shared<ThemeModel>();
    record->id = requiredText(map, "theme_id");
    record->imageUrl = requiredText(map, "url");
    // Optional, unlike the two above: no kind check, and an empty text as the fallback.
    record->modalColor = RecordFields::asText(map, "modal_color", QString());
    return record;
}

QList<ThemeModelPtr> ThemeModel::fromJsonList(const QJsonArray &array)
{
    QList<ThemeModelPtr> list;
    list.reserve(array.size());
    for (const QJsonValue &value : array) {
        // toObject() would turn a text or number into an empty object, and the error would then
        // name "theme_id" rather than the list.
        if (!value.isObject())
            throw RecordTypeError("themes", "a list of objects");
        list.append(fromJson(value.toObject()));
    }
    return list;
}
