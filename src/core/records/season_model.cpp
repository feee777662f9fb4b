/*
 * Builds a season from its JSON fields, throwing on a wrong type.
 */
#include "records/season_model.h"

#include "records/record_fields.h"

std::shared_ptr<SeasonModel> SeasonModel::fromJson(const JsonFields &map)
{
    auto record = std::make_shared<SeasonModel>();
    record->title = RecordFields::title(map, "name");
    record->cover = RecordFields::asText(map, "cover", QString());
    record->seasonNumber = RecordFields::textOf(map, "season_number");
    // These two are checked but not stored: a number in either fails the season.
    RecordFields::requireText(map, "releaseDate");
    RecordFields::requireText(map, "cover_big");
    return record;
}
