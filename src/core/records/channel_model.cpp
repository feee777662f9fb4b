/*
 * Builds a live channel from one JSON map and works out how far back its archive reaches. The
 * record is returned only after the last field is read, so a throw leaves no half-filled channel.
 * Stream headers, catch-up source and programmes keep their defaults here.
 */
#include "records/channel_model.h"

#include "records/record_fields.h"

std::shared_ptr<ChannelModel> ChannelModel::fromJson(const JsonFields &map)
{
    auto record = std::make_shared<ChannelModel>();
    record->id = RecordFields::textOf(map, "stream_id");
    // Some panels pad names with "=" banners; an all-"=" name ends up empty.
    record->title = RecordFields::title(map, "name").remove(QLatin1Char('='));
    record->icon = RecordFields::asText(map, "stream_icon", QString());
    record->extension = RecordFields::asText(map, "container_extension", QStringLiteral("ts"));
    // Only the number 1 counts; the text "1" does not.
    const JsonField archive = map.field("tv_archive");
    record->tvArchive = (archive.kind == JsonField::Kind::Integer && archive.integer == 1)
                        || (archive.kind == JsonField::Kind::Double && archive.number == 1.0);
    record->categoryId = RecordFields::textOr(map, "category_id", QString());
    record->m3uUrl = RecordFields::asText(map, "m3u_url", QString());
    // A value of another kind is passed over and leaves the guide id empty.
    if (const JsonField epg = map.field("epg_channel_id"); epg.kind == JsonField::Kind::String)
        record->epgId = epg.text;
    // Text that is not a number gives 0 days.
    record->panelArchiveDays = RecordFields::textOr(map, "tv_archive_duration", QString()).toInt();
    record->liked = RecordFields::asBool(map, "liked");
    record->watched = RecordFields::asBool(map, "watched");
    RecordFields::requireText(map, "stream_type");
    return record;
}

int ChannelModel::archiveDays() const
{
    // A named catch-up type wins over the panel's values, even when its days are 0.
    if (!catchUp.type.isEmpty())
        return catchUp.days;
    return tvArchive ? panelArchiveDays : 0;
}
