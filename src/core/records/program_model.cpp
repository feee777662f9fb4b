#include "records/program_model.h"

#include "records/record_fields.h"

std::shared_ptr<ProgramModel> ProgramModel::fromJson(const JsonFields &map)
{
    auto record = std::make_shared<ProgramModel>();
    record->id = RecordFields::textOf(map, "id");
    record->title = RecordFields::title(map, "title");
    record->startTimestamp = RecordFields::textOf(map, "start_timestamp");
    record->stopTimestamp = RecordFields::textOf(map, "stop_timestamp");
    record->description = RecordFields::asText(map, "description", QString());
    // Panels send the flag as 1 or "1".
    record->hasArchive = RecordFields::textOf(map, "has_archive") == QLatin1String("1");
    return record;
}
