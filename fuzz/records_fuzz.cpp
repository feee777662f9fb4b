// libFuzzer target: arbitrary bytes as a provider's JSON answer. Every record factory runs on
// every object the input holds (read by simdjson and by Qt JSON), and the catalogue client's
// list and guide readers run on the whole input. A RecordTypeError is an answer; a crash, a
// hang or a sanitizer report is a finding. So is a list reader that disagrees with the record
// factories: the readers build records straight from the bytes, and whatever a DOM accepts
// they must turn into the records (and skips) the factories give for it.
#include "records/cast_model.h"
#include "records/category_model.h"
#include "records/channel_model.h"
#include "records/content_model.h"
#include "records/episod_model.h"
#include "records/json_fields_overlay.h"
#include "records/program_model.h"
#include "records/qjson_object_fields.h"
#include "records/record_type_error.h"
#include "records/season_model.h"
#include "records/simdjson_fields.h"
#include "repositories/program_guide_reader.h"
#include "repositories/xtream_list_reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <simdjson.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

template <typename Factory> void tryFactory(Factory factory, const JsonFields &map)
{
    // Only RecordTypeError is swallowed. Any other exception leaves the fuzz target uncaught and
    // so ends the process as a finding.
    try {
        factory(map);
    } catch (const RecordTypeError &) {
    }
}

void everyFactory(const JsonFields &fields)
{
    // The object is offered to each factory whatever kind it resembles, so most calls meet missing
    // or wrongly typed fields.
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
    // An object goes through the factories first and its values are visited after; arrays are only
    // descended into, and scalars end the walk. For [{"a":{"b":1}}] the factories run twice, on
    // the outer and on the inner object. The recursion is as deep as the input's nesting, which
    // the parser's own depth limit bounds.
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
    // The same walk over Qt's tree, so that the factories also run through the other JsonFields
    // implementation.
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

// ---- The list readers against the factories ----

// A provider entry under the keys a list reads, the first of duplicate keys counting.
template <size_t N> struct EntryFields {
    // A value means something only where found is true at the same index; the rest are default
    // elements that refer to no document.
    std::array<simdjson::dom::element, N> values{};
    std::array<bool, N> found{};

    EntryFields(simdjson::dom::object object, const std::array<std::string_view, N> &keys)
    {
        for (const simdjson::dom::key_value_pair field : object) {
            for (size_t i = 0; i < N; ++i) {
                // Once an index is found, later fields with that key are passed over:
                // {"name":"a","name":"b"} keeps "a". A null counts as found too, so
                // {"name":null,"name":"b"} leaves the name absent instead of falling back to "b".
                if (!found[i] && field.key == keys[i]) {
                    values[i] = field.value;
                    found[i] = true;
                    break;
                }
            }
        }
    }
    // A null value is treated as a missing key. The found test has to come first, because is_null
    // must not be asked of a default element.
    bool has(size_t i) const { return found[i] && !values[i].is_null(); }
    JsonField field(size_t i) const { return has(i) ? SimdjsonFields::fromElement(values[i]) : JsonField(); }
};

// The positions are a contract with contentByFactory, which reads by index: 0 is the id, 3 the
// rating, 4 the extension. Both content tables must keep the same order, and a key moved in one of
// them would silently land in another record field.
constexpr std::array<std::string_view, 8> kMovieKeys{"stream_id",           "name",  "stream_icon", "rating",
                                                     "container_extension", "added", "trailer",     "category_id"};
constexpr std::array<std::string_view, 8> kSeriesKeys{
    "series_id", "name", "cover", "rating", "container_extension", "last_modified", "youtube_trailer", "category_id"};
// Here only index 0 is special; channelByFactory copies indices 1 to 7 under the names given in
// this table.
constexpr std::array<std::string_view, 8> kChannelKeys{
    "stream_id", "name", "stream_icon", "container_extension", "tv_archive", "category_id", "m3u_url", "stream_type"};

// The catalogue client's rules as the factories state them: its own defaults, then fromJson.
ContentModelPtr contentByFactory(simdjson::dom::object object, bool isMovie, const PersonalMarks &marks)
{
    const EntryFields<8> entry(object, isMovie ? kMovieKeys : kSeriesKeys);
    // The id is turned into text once, and that text serves both the record and the lookups in the
    // personal marks.
    const QString id = textOf(entry.field(0));
    // Nothing lies beneath this overlay, so the factory sees only the keys set below and none of
    // the provider's other fields.
    JsonFieldsOverlay map;
    map.set("id", JsonField::fromString(id));
    const std::pair<size_t, const char *> copied[] = {
        {1, "title"}, {2, "icon"}, {5, "added"}, {6, "trailer"}, {7, "category_id"}};
    // Absent and null values are left out altogether, so the factory applies its own handling of a
    // missing key.
    for (const auto &[i, key] : copied) {
        if (entry.has(i))
            map.set(key, entry.field(i));
    }
    // A missing or null rating becomes "0", and whatever is there is passed on as text, so a
    // number and a string take the same path.
    JsonField rating = entry.has(3) ? entry.field(3) : JsonField::fromString(QStringLiteral("0"));
    map.set("rating", JsonField::fromString(textOf(rating)));
    // The default applies to series as well as movies.
    map.set("extension", entry.has(4) ? entry.field(4) : JsonField::fromString(QStringLiteral("mp4")));
    // Marks are set only when they hold; otherwise the key stays absent and the factory's default
    // decides.
    if (marks.favorites.contains(id))
        map.set("liked", JsonField::fromBool(true));
    if (marks.watched.contains(id))
        map.set("watched", JsonField::fromBool(true));
    // Progress belongs to movies alone: a series whose id is among the progress marks still gets
    // none.
    if (isMovie && marks.progress.contains(id))
        map.set("progress", JsonField::fromDouble(marks.progress.value(id)));
    return ContentModel::fromJson(map);
}

ChannelModelPtr channelByFactory(simdjson::dom::object object, const PersonalMarks &marks)
{
    const EntryFields<8> entry(object, kChannelKeys);
    const QString id = textOf(entry.field(0));
    JsonFieldsOverlay map;
    map.set("stream_id", JsonField::fromString(id));
    // Unlike movies and series, channels keep the provider's key names and get no defaults for
    // missing values.
    for (size_t i = 1; i < 8; ++i) {
        if (entry.has(i))
            map.set(kChannelKeys[i], entry.field(i));
    }
    if (marks.favorites.contains(id))
        map.set("liked", JsonField::fromBool(true));
    if (marks.watched.contains(id))
        map.set("watched", JsonField::fromBool(true));
    return ChannelModel::fromJson(map);
}

CategoryModelPtr categoryByFactory(simdjson::dom::object object)
{
    const EntryFields<2> entry(object, std::array<std::string_view, 2>{"category_id", "category_name"});
    JsonFieldsOverlay map;
    // Both keys are set without a has() test, so a missing or null value reaches the factory as an
    // empty JsonField, not as an absent key.
    map.set("id", entry.field(0)).set("title", entry.field(1));
    return CategoryModel::fromJson(map);
}

// Null and empty texts apart: a reader must not turn one into the other.
QString shown(const QString &text)
{
    return text.isNull() ? QStringLiteral("<null>") : QStringLiteral("\"") + text + QLatin1Char('"');
}

QString shown(const Utf8Text &text)
{
    // The null test is made on the stored bytes, so it does not depend on what toString() makes of
    // a null text.
    return text.utf8().isNull() ? QStringLiteral("<null>") : shown(text.toString());
}

QStringList fields(const ContentModel &r)
{
    // Two records count as equal when these lists are equal, so a record field left out here is
    // never compared. Progress is written with 17 significant digits, enough to tell any two
    // different doubles apart. Of the seasons only their presence is checked.
    return {shown(r.id),
            shown(r.categoryId),
            shown(r.title),
            shown(r.icon),
            shown(r.rating),
            shown(r.extension),
            QString::number(r.added),
            shown(r.m3uUrl),
            shown(r.trailer),
            QString::number(r.liked),
            QString::number(r.watched),
            QString::number(r.progress, 'g', 17),
            QString::number(r.seasons != nullptr)};
}

QStringList fields(const ChannelModel &r)
{
    return {shown(r.id),
            shown(r.title),
            shown(r.icon),
            shown(r.extension),
            QString::number(r.tvArchive),
            shown(r.categoryId),
            shown(r.m3uUrl),
            QString::number(r.liked),
            QString::number(r.watched)};
}

QStringList fields(const CategoryModel &r)
{
    return {shown(r.id), shown(r.title)};
}

template <typename Record, typename Factory>
void expectSameAsFactories(const char *list, simdjson::dom::element root, const XtreamList<Record> &read,
                           Factory factory)
{
    simdjson::dom::array array;
    // When the root is no array, the reader's only duty is to say so; there are no entries to
    // compare.
    if (root.get_array().get(array) != simdjson::SUCCESS) {
        if (read.isList)
            std::abort(); // not a list, yet read as one
        return;
    }
    if (!read.isList) {
        std::fprintf(stderr, "%s: a list the DOM accepts was refused\n", list);
        std::abort();
    }
    // next counts the entries a factory accepted and is also the index of the reader's matching
    // record, so both sides must agree on order as well as content.
    qsizetype next = 0;
    qsizetype skipped = 0;
    for (simdjson::dom::element element : array) {
        simdjson::dom::object object;
        // Starts null for each element and stays null both for a non-object and for an object
        // whose factory throws, so the two cases count alike as skipped.
        Record made;
        if (element.get_object().get(object) == simdjson::SUCCESS) {
            try {
                made = factory(object);
            } catch (const RecordTypeError &) {
            }
        }
        if (!made) {
            ++skipped;
            continue;
        }
        // The bounds test comes first, since a reader that returned too few records would
        // otherwise be read past its end.
        if (next >= read.records.size() || fields(*read.records[next]) != fields(*made)) {
            // The number printed is the position among accepted entries: in [5,{...}] a difference
            // in the object is reported as entry 0.
            std::fprintf(stderr, "%s: entry %lld differs from the factories'\n  read:    %s\n  factory: %s\n", list,
                         qlonglong(next),
                         next < read.records.size() ? qPrintable(fields(*read.records[next]).join(u',')) : "(none)",
                         qPrintable(fields(*made).join(u',')));
            std::abort();
        }
        ++next;
    }
    // Catches what the loop cannot see: surplus records at the end, or a wrong skip count. A list
    // of two acceptable objects with a 5 between them must give two records and one skip.
    if (next != read.records.size() || skipped != read.skipped)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // root and everything visited below it live in parser, which therefore stays in scope for the
    // whole run.
    if (parser.parse(data, size).get(root) == simdjson::SUCCESS)
        visit(root);
    // Input that Qt refuses gives a null document, which is neither object nor array, so both
    // branches are passed over.
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject())
        visit(QJsonValue(document.object()));
    else if (document.isArray())
        visit(QJsonValue(document.array()));

    PersonalMarks marks;
    // With ids this short, a tiny input such as [{"stream_id":1}] already reaches the branches for
    // marked entries. The progress texts pair an id with a value, one numeric and one not.
    marks.favorites = {QStringLiteral("1"), QStringLiteral("null")};
    marks.watched = {QStringLiteral("2")};
    marks.progress = PersonalMarks::progressById({QStringLiteral("1-0.50"), QStringLiteral("2-x")});
    // The readers run on every input, including bytes that neither DOM accepts, where only a
    // crash, a hang or a sanitizer report can show a fault.
    const auto categories = XtreamListReader::readCategories(bytes);
    const auto movies = XtreamListReader::readContents(bytes, ContentsType::movie, marks);
    const auto series = XtreamListReader::readContents(bytes, ContentsType::series, marks);
    const auto channels = XtreamListReader::readChannels(bytes, marks);
    // A reader may accept more than a DOM (it leaves the values of keys it does not read
    // unchecked), never less, and never other records.
    if (parser.parse(data, size).get(root) == simdjson::SUCCESS) {
        // Each input is compared as all four kinds of list, whatever it resembles; one with
        // foreign keys still has to give the same records and skips on both sides.
        expectSameAsFactories("categories", root, categories, categoryByFactory);
        expectSameAsFactories("movies", root, movies,
                              [&](simdjson::dom::object o) { return contentByFactory(o, true, marks); });
        expectSameAsFactories("series", root, series,
                              [&](simdjson::dom::object o) { return contentByFactory(o, false, marks); });
        expectSameAsFactories("channels", root, channels,
                              [&](simdjson::dom::object o) { return channelByFactory(o, marks); });
    }
    // The guide results are dropped: there is no second implementation here to hold them against,
    // so these calls only have to finish cleanly.
    ProgramGuideReader::read(bytes, 1714557600, -3600, false);
    ProgramGuideReader::read(bytes, 1714557600, 0, true);
    // Zero lets libFuzzer keep the input in its corpus.
    return 0;
}
