/*
 * Makes guide entries from two sources, provider JSON and plain guide values, and brings both to
 * one shape: times as decimal text, title and description in Base64.
 */
#include "records/program_model.h"

#include "records/record_fields.h"

std::shared_ptr<ProgramModel> ProgramModel::fromJson(const JsonFields &map)
{
    auto record = std::make_shared<ProgramModel>();
    record->id = RecordFields::textOf(map, "id");
    record->title = RecordFields::title(map, "title");
    record->startTimestamp = RecordFields::textOf(map, "start_timestamp");
    record->stopTimestamp = RecordFields::textOf(map, "stop_timestamp");
    // An absent or null description reads as empty; any other non-text throws.
    record->description = RecordFields::asText(map, "description", QString());
    // Panels send the flag as 1 or "1".
    record->hasArchive = RecordFields::textOf(map, "has_archive") == QLatin1String("1");
    return record;
}

std::shared_ptr<ProgramModel> ProgramModel::fromPlain(qint64 id, qint64 start, qint64 stop, const QString &title,
                                                      const QString &description, bool hasArchive)
{
    // Base64 is pure ASCII, so fromLatin1 loses nothing: "News" becomes "TmV3cw==".
    const auto base64 = [](const QString &text) { return QString::fromLatin1(text.toUtf8().toBase64()); };
    auto record = std::make_shared<ProgramModel>();
    record->id = QString::number(id);
    record->title = base64(title);
    record->description = base64(description);
    // Written in decimal so that readers can parse it back with toLongLong.
    record->startTimestamp = QString::number(start);
    record->stopTimestamp = QString::number(stop);
    record->hasArchive = hasArchive;
    return record;
}
