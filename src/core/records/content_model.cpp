/*
 * Builds one shared catalogue record from a flat key map, whatever parsed it, supplying defaults
 * for fields that may be missing. streamHeaders, seasons and episods are left null here.
 */
#include "records/content_model.h"

#include "records/record_fields.h"

std::shared_ptr<ContentModel> ContentModel::fromJson(const JsonFields &map)
{
    auto record = std::make_shared<ContentModel>();
    record->id = RecordFields::textOf(map, "id");
    record->categoryId = RecordFields::textOr(map, "category_id", QString());
    record->title = RecordFields::title(map, "title");
    record->icon = RecordFields::asText(map, "icon", QString());
    record->rating = RecordFields::asText(map, "rating", QStringLiteral("0.0"));
    record->extension = RecordFields::asText(map, "extension", QString());
    // The stamp goes through text, so a number and a quoted number read alike; text such as "12.0"
    // is no whole number and gives 0.
    record->added = RecordFields::textOr(map, "added", QString()).toLongLong();
    record->m3uUrl = RecordFields::asText(map, "m3u_url", QString());
    record->trailer = RecordFields::asText(map, "trailer", QString());
    record->liked = RecordFields::asBool(map, "liked");
    record->watched = RecordFields::asBool(map, "watched");
    record->progress = RecordFields::asDouble(map, "progress");
    RecordFields::requireText(map, "rating5");
    return record;
}
