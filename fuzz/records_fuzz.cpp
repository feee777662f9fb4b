// libFuzzer target: arbitrary bytes as a provider's JSON answer. Every record factory runs on
// every object the input holds (read by simdjson and by Qt JSON), and the catalogue client's
// list and guide readers run on the whole input. A RecordTypeError is an answer; a crash, a
// hang or a sanitizer report is a finding. Built by fuzz/build_records.sh, not by CMake.
#include "models/cast_model.h"
#include "models/category_model.h"
#include "models/channel_model.h"
#include "models/content_model.h"
#include "models/episod_model.h"
#include "models/json_fields_overlay.h"
#include "models/program_model.h"
#include "models/qjson_object_fields.h"
#include "models/record_type_error.h"
#include "models/season_model.h"
#include "models/simdjson_fields.h"
#include "repositories/program_guide_reader.h"
#include "repositories/xtream_list_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <simdjson.h>

#include <cstdint>

namespace {

template <typename Factory>
void tryFactory(Factory factory, const JsonFields &map)
{
    try {
        factory(map);
    } catch (const RecordTypeError &) {
    }
}

void everyFactory(const JsonFields &fields)
{
    tryFactory(CastModel::fromJson, fields);
    tryFactory(CategoryModel::fromJson, fields);
    tryFactory(ChannelModel::fromJson, fields);
    tryFactory(ContentModel::fromJson, fields);
    tryFactory(EpisodModel::fromJson, fields);
    tryFactory(ProgramModel::fromJson, fields);
    tryFactory(SeasonModel::fromJson, fields);
    // As the clients hand them over: personal marks and renamed keys in front.
    JsonFieldsOverlay map(fields);
    map.set("liked", JsonField::fromBool(true)).set("progress", JsonField::fromDouble(0.5)).alias("title", "name");
    tryFactory(ChannelModel::fromJson, map);
    tryFactory(ContentModel::fromJson, map);
    tryFactory(EpisodModel::fromJson, map);
}

void visit(simdjson::dom::element element)
{
    simdjson::dom::object object;
    simdjson::dom::array array;
    if (element.get_object().get(object) == simdjson::SUCCESS) {
        everyFactory(SimdjsonFields(object));
        for (const simdjson::dom::key_value_pair field : object)
            visit(field.value);
    } else if (element.get_array().get(array) == simdjson::SUCCESS) {
        for (simdjson::dom::element item : array)
            visit(item);
    }
}

void visit(const QJsonValue &value)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        everyFactory(QJsonObjectFields(object));
        for (const QJsonValue child : object)
            visit(child);
    } else if (value.isArray()) {
        for (const QJsonValue item : value.toArray())
            visit(item);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(data, size).get(root) == simdjson::SUCCESS)
        visit(root);
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject())
        visit(QJsonValue(document.object()));
    else if (document.isArray())
        visit(QJsonValue(document.array()));

    PersonalMarks marks;
    marks.favorites = {QStringLiteral("1"), QStringLiteral("null")};
    marks.watched = {QStringLiteral("2")};
    marks.progress = PersonalMarks::progressById({QStringLiteral("1-0.50"), QStringLiteral("2-x")});
    XtreamListReader::readCategories(bytes);
    XtreamListReader::readContents(bytes, ContentsType::movie, marks);
    XtreamListReader::readContents(bytes, ContentsType::series, marks);
    XtreamListReader::readChannels(bytes, marks);
    ProgramGuideReader::read(bytes, 1714557600, -3600, false);
    ProgramGuideReader::read(bytes, 1714557600, 0, true);
    return 0;
}
