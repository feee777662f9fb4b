/*
 * Turns a provider's detail answer into the flat record of texts for one title, in a single pass
 * over its info map. A missing or non-object map ends the work early with an empty record, before
 * the type checks run.
 */
#include "records/content_details.h"

#include "records/qjson_object_fields.h"
#include "records/record_fields.h"

ContentDetails ContentDetails::fromJson(const QJsonObject &details)
{
    const QJsonValue info = details.value(QLatin1String("info"));
    if (!info.isObject())
        return {};
    const QJsonObjectFields map(info.toObject());
    // Read for their type only: a date of another type means an answer we do not understand.
    RecordFields::requireText(map, "releasedate");
    RecordFields::requireText(map, "releaseDate");
    ContentDetails read;
    read.description = RecordFields::asText(map, "description", QString());
    const QString plot = RecordFields::asText(map, "plot", QString());
    // Tests for empty text, not for a missing key, so a description sent as "" also gives way to
    // the plot.
    if (read.description.isEmpty())
        read.description = plot;
    read.trailer = RecordFields::asText(map, "youtube_trailer", QString());
    read.genre = RecordFields::asText(map, "genre", QString());
    read.director = RecordFields::asText(map, "director", QString());
    read.cast = RecordFields::asText(map, "cast", QString());
    read.age = RecordFields::textOr(map, "age", QString());
    read.duration = RecordFields::textOr(map, "duration", QString());
    read.cover = RecordFields::textOr(map, "cover", QString());
    return read;
}
