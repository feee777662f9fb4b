/*
 * Builds one shared episode record from a flat key map, reading the still image and extension
 * under the provider's own key names. streamHeaders is left null.
 */
#include "records/episod_model.h"

#include "records/record_fields.h"

std::shared_ptr<EpisodModel> EpisodModel::fromJson(const JsonFields &map)
{
    auto record = std::make_shared<EpisodModel>();
    record->id = RecordFields::textOf(map, "id");
    record->seriesId = RecordFields::textOf(map, "series_id");
    record->title = RecordFields::title(map, "title");
    record->icon = RecordFields::asText(map, "movie_image", QString());
    record->season = RecordFields::textOr(map, "season", QStringLiteral("1"));
    record->extension = RecordFields::asText(map, "container_extension", QStringLiteral("mp4"));
    record->m3uUrl = RecordFields::asText(map, "m3u_url", QString());
    record->liked = RecordFields::asBool(map, "liked");
    record->watched = RecordFields::asBool(map, "watched");
    record->progress = RecordFields::asDouble(map, "progress");
    // Type check alone: the result is not kept, since the record has no overview field.
    RecordFields::requireText(map, "overview");
    return record;
}
