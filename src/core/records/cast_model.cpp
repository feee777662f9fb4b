/*
 * Builds a cast record from one JSON map; a throw midway leaves the caller no half-filled record.
 */
#include "records/cast_model.h"

#include "records/record_fields.h"

std::shared_ptr<CastModel> CastModel::fromJson(const JsonFields &map)
{
    auto record = std::make_shared<CastModel>();
    record->name = RecordFields::title(map, "name");
    record->icon = RecordFields::asText(map, "icon", QString());
    return record;
}
