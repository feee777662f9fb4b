// One file on purpose: the per-entry path stays in one translation unit, so it inlines across the list's loop.
#include "repositories/xtream_list_reader.h"

#include "records/json_fields.h"
#include "records/json_text_decoder.h"
#include "repositories/simdjson_input.h"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

// The lists are read with simdjson's On-Demand API: only the values a record keeps are
// converted and nothing is built for the rest (a series entry's plot is most of its
// bytes); texts go from the JSON bytes to UTF-16 in one pass (JsonTextDecoder), and
// addresses to UTF-8.

namespace {

using simdjson::ondemand::json_type;
using simdjson::ondemand::number_type;
namespace ondemand = simdjson::ondemand;

// ---- Values ----

// One value of an entry, taken as the parser passes it. A JSON null is Absent.
struct Value {
    JsonField::Kind kind = JsonField::Kind::Absent;
    QString string;         // String, unless left undecoded
    std::string_view bytes; // String left undecoded: its UTF-8 (no escapes in it)
    bool undecoded = false;
    qint64 integer = 0;
    double number = 0.0;
    bool boolean = false;
    std::string compact; // Other: the array or object as compact JSON

    bool isAbsent() const { return kind == JsonField::Kind::Absent; }
    bool isTextOrAbsent() const { return kind == JsonField::Kind::String || kind == JsonField::Kind::Absent; }
};

// Arrays and objects read as text (rare: an id or a name given as an object) take the
// compact form a DOM gives them, so the text is the same whoever parsed it.
simdjson::error_code compactJson(std::string_view raw, std::string &out)
{
    simdjson::dom::parser parser;
    simdjson::dom::element element;
    if (const auto error = parser.parse(raw.data(), raw.size()).get(element))
        return error;
    out = simdjson::minify(element);
    return simdjson::SUCCESS;
}

// A text without escapes may be left undecoded when asked (for the texts a pool
// shares: most of them are made once per list, not once per entry).
// How a text is taken: decoded to UTF-16 (most); left as it stands when it has no
// escapes (the short texts TextPool shares); or unescaped to UTF-8 (addresses, which
// records keep as Utf8Text, so they never pass through UTF-16).
enum class TextForm { Utf16, PlainAsIs, Utf8 };

simdjson::error_code readString(ondemand::value value, Value &out, TextForm form, JsonTextDecoder &decoder)
{
    if (form == TextForm::Utf8) {
        // simdjson's own unescaping, as the decoder's refusals are.
        if (const auto error = value.get_string().get(out.bytes))
            return error;
        out.kind = JsonField::Kind::String;
        out.undecoded = true;
        return simdjson::SUCCESS;
    }
    simdjson::ondemand::raw_json_string raw;
    if (const auto error = value.get_raw_json_string().get(raw))
        return error;
    out.kind = JsonField::Kind::String;
    const char *text = raw.raw();
    if (form == TextForm::PlainAsIs) {
        size_t length = 0;
        while (text[length] != '"' && text[length] != '\\')
            ++length;
        if (text[length] == '"') {
            out.bytes = std::string_view(text, length);
            out.undecoded = true;
            return simdjson::SUCCESS;
        }
    }
    out.undecoded = false;
    return decoder.decode(text, out.string) ? simdjson::SUCCESS : simdjson::STRING_ERROR;
}

simdjson::error_code readValue(ondemand::value value, Value &out, TextForm form, JsonTextDecoder &decoder)
{
    json_type type;
    if (const auto error = value.type().get(type))
        return error;
    switch (type) {
    case json_type::null: {
        bool isNull = false;
        if (const auto error = value.is_null().get(isNull))
            return error;
        out.kind = JsonField::Kind::Absent;
        return isNull ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR;
    }
    case json_type::string:
        return readString(value, out, form, decoder);
    case json_type::boolean:
        out.kind = JsonField::Kind::Bool;
        return value.get_bool().get(out.boolean);
    case json_type::number: {
        number_type numberType;
        if (const auto error = value.get_number_type().get(numberType))
            return error;
        if (numberType == number_type::signed_integer) {
            int64_t i = 0;
            if (const auto error = value.get_int64().get(i))
                return error;
            out.kind = JsonField::Kind::Integer;
            out.integer = qint64(i);
            return simdjson::SUCCESS;
        }
        if (numberType == number_type::unsigned_integer) {
            uint64_t u = 0;
            if (const auto error = value.get_uint64().get(u))
                return error;
            // Above qint64 it is kept as a (rounded) double, as other JSON readers do.
            if (u <= uint64_t(std::numeric_limits<qint64>::max())) {
                out.kind = JsonField::Kind::Integer;
                out.integer = qint64(u);
            } else {
                out.kind = JsonField::Kind::Double;
                out.number = double(u);
            }
            return simdjson::SUCCESS;
        }
        out.kind = JsonField::Kind::Double;
        return value.get_double().get(out.number);
    }
    case json_type::array: {
        ondemand::array array;
        std::string_view raw;
        if (const auto error = value.get_array().get(array); error || (array.raw_json().get(raw)))
            return error ? error : simdjson::TAPE_ERROR;
        out.kind = JsonField::Kind::Other;
        return compactJson(raw, out.compact);
    }
    case json_type::object: {
        ondemand::object object;
        std::string_view raw;
        if (const auto error = value.get_object().get(object); error || (object.raw_json().get(raw)))
            return error ? error : simdjson::TAPE_ERROR;
        out.kind = JsonField::Kind::Other;
        return compactJson(raw, out.compact);
    }
    }
    return simdjson::INCORRECT_TYPE;
}

// An element that is not an object is skipped, but checked as a DOM would check it.
simdjson::error_code checkValue(ondemand::value value)
{
    Value ignored;
    JsonTextDecoder decoder;
    return readValue(value, ignored, TextForm::Utf16, decoder);
}

QString text(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// The text form of a value as the provider's data is compared and shown; "null" when absent.
QString valueText(const Value &value)
{
    switch (value.kind) {
    case JsonField::Kind::String:
        return value.undecoded ? text(value.bytes) : value.string;
    case JsonField::Kind::Other:
        return QString::fromStdString(value.compact);
    case JsonField::Kind::Integer: {
        // QString::number's text, without its locale machinery: ids are mostly numbers.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value.integer).ptr;
        return QString::fromLatin1(digits, qsizetype(end - digits));
    }
    case JsonField::Kind::Double:
        return doubleText(value.number);
    case JsonField::Kind::Bool:
        return value.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case JsonField::Kind::Absent:
        break;
    }
    return QStringLiteral("null");
}

// The text form of a value, taken out of it: each value is read into one record only.
QString takeText(Value &value)
{
    if (value.kind == JsonField::Kind::String && !value.undecoded)
        return std::move(value.string);
    return valueText(value);
}

// The text of the value, "Unknown" when it is absent or its text is empty.
QString takeTitle(Value &value)
{
    static const QString unknown = QStringLiteral("Unknown");
    if (value.isAbsent())
        return unknown;
    QString title = takeText(value);
    return title.isEmpty() ? unknown : title;
}

// Short texts that repeat across a list (category ids, container extensions, ratings) are
// made once and shared by the records: 100,000 movies carry a few hundred distinct ones.
// Texts of up to seven bytes (nearly all of them) and numbers are looked up by one word;
// longer texts by hash. Keys are views into the list's bytes, so a pool lives no
// longer than its parse. Texts that turn out unique (a provider with a category per
// item) are not kept beyond kLimit.
class TextPool {
public:
    // The text form of the value; a text made once per distinct value.
    QString shared(const Value &value)
    {
        switch (value.kind) {
        case JsonField::Kind::String:
            break;
        case JsonField::Kind::Integer:
            return word(Tag::integer, quint64(value.integer), value);
        case JsonField::Kind::Double: {
            quint64 bits = 0;
            static_assert(sizeof bits == sizeof value.number);
            std::memcpy(&bits, &value.number, sizeof bits);
            return word(Tag::number, bits, value);
        }
        default:
            return valueText(value);
        }
        if (!value.undecoded)
            return value.string; // one with escapes: rare, not shared
        const std::string_view bytes = value.bytes;
        if (bytes.size() <= 7) {
            quint64 key = bytes.size();
            for (size_t i = 0; i < bytes.size(); ++i)
                key |= quint64(quint8(bytes[i])) << (8 * i + 8);
            return word(Tag::text, key, value);
        }
        if (const auto it = m_long.find(bytes); it != m_long.end())
            return it->second;
        QString made = text(bytes);
        if (m_long.size() < kLimit)
            m_long.emplace(bytes, made);
        return made;
    }

private:
    static constexpr size_t kLimit = 4096;
    enum class Tag : quint8 { free, text, integer, number };

    struct Slot {
        quint64 key = 0;
        Tag tag = Tag::free;
        QString text;
    };

    static size_t slotOf(Tag tag, quint64 key, size_t mask)
    {
        return size_t(((key ^ quint64(tag)) * 0x9e3779b97f4a7c15ull) >> 40) & mask;
    }

    // A short text (length and bytes) or a number (its bits), with its kind.
    QString word(Tag tag, quint64 key, const Value &value)
    {
        if (m_slots.empty())
            m_slots.resize(256);
        const size_t mask = m_slots.size() - 1;
        size_t i = slotOf(tag, key, mask);
        for (; m_slots[i].tag != Tag::free; i = (i + 1) & mask) {
            if (m_slots[i].key == key && m_slots[i].tag == tag)
                return m_slots[i].text;
        }
        QString made = valueText(value);
        if (m_wordCount < kLimit) {
            m_slots[i] = Slot{key, tag, made};
            if (++m_wordCount * 2 > m_slots.size())
                grow();
        }
        return made;
    }

    void grow()
    {
        std::vector<Slot> bigger(m_slots.size() * 2);
        const size_t mask = bigger.size() - 1;
        for (Slot &slot : m_slots) {
            if (slot.tag == Tag::free)
                continue;
            size_t i = slotOf(slot.tag, slot.key, mask);
            while (bigger[i].tag != Tag::free)
                i = (i + 1) & mask;
            bigger[i] = std::move(slot);
        }
        m_slots.swap(bigger);
    }

    std::vector<Slot> m_slots;
    size_t m_wordCount = 0;
    std::unordered_map<std::string_view, QString> m_long;
};

// ---- Entries ----

// The values of a provider entry under the keys a list needs, found in one pass over
// the entry. The first of duplicate keys counts. One per list, reused for every entry.
template <size_t N> class Entry {
    static_assert(N <= 16);

public:
    // Texts under the keys in shared (bit i for keys[i]) may be left undecoded; those
    // under the keys in utf8 are taken as UTF-8.
    Entry(const std::array<std::string_view, N> &keys, unsigned shared, unsigned utf8 = 0)
        : m_keys(keys), m_shared(shared), m_utf8(utf8)
    {
        for (size_t i = 0; i < N; ++i) {
            if (keys[i].size() < m_byLength.size())
                m_byLength[keys[i].size()] |= quint16(1u << i);
        }
    }

    simdjson::error_code read(ondemand::object object)
    {
        for (Value &value : m_values)
            value.kind = JsonField::Kind::Absent;
        unsigned missing = (1u << N) - 1;
        for (auto field : object) {
            ondemand::field member;
            if (const auto error = std::move(field).get(member))
                return error;
            size_t index = N;
            if (const auto error = keyIndex(member, missing, index))
                return error;
            if (index == N)
                continue; // the parser skips the value
            missing &= ~(1u << index);
            const unsigned bit = 1u << index;
            const TextForm form = (m_utf8 & bit)     ? TextForm::Utf8
                                  : (m_shared & bit) ? TextForm::PlainAsIs
                                                     : TextForm::Utf16;
            if (const auto error = readValue(member.value(), m_values[index], form, m_decoder))
                return error;
        }
        return simdjson::SUCCESS;
    }

    Value &operator[](size_t i) { return m_values[i]; }

private:
    // Keys are compared as they stand in the bytes (a key with an escape is unescaped
    // first), and only with the wanted keys of the same length not found yet.
    simdjson::error_code keyIndex(ondemand::field &member, unsigned missing, size_t &index) const
    {
        const char *raw = member.key().raw();
        size_t length = 0;
        while (raw[length] != '"' && raw[length] != '\\')
            ++length;
        std::string_view key(raw, length);
        if (raw[length] == '\\') {
            if (const auto error = member.unescaped_key().get(key))
                return error;
        }
        if (key.size() >= m_byLength.size())
            return simdjson::SUCCESS;
        for (unsigned candidates = m_byLength[key.size()] & missing; candidates; candidates &= candidates - 1) {
            const size_t i = size_t(__builtin_ctz(candidates));
            if (std::memcmp(key.data(), m_keys[i].data(), key.size()) == 0) {
                index = i;
                break;
            }
        }
        return simdjson::SUCCESS;
    }

    const std::array<std::string_view, N> &m_keys;
    const unsigned m_shared;
    const unsigned m_utf8;
    std::array<quint16, 32> m_byLength{}; // key length -> bits of the wanted keys of that length
    std::array<Value, N> m_values;
    JsonTextDecoder m_decoder;
};

// The user's marks by id, one look-up per record.
class MarkLookup {
public:
    explicit MarkLookup(const PersonalMarks &marks, bool withProgress)
    {
        for (const QString &id : marks.favorites)
            m_marks[id].liked = true;
        for (const QString &id : marks.watched)
            m_marks[id].watched = true;
        if (withProgress) {
            for (auto it = marks.progress.cbegin(); it != marks.progress.cend(); ++it)
                m_marks[it.key()].progress = it.value();
        }
    }

    template <typename Record> void apply(Record &record) const
    {
        if (m_marks.isEmpty())
            return;
        const auto it = m_marks.constFind(record.id);
        if (it == m_marks.cend())
            return;
        record.liked = it->liked;
        record.watched = it->watched;
        if constexpr (std::is_same_v<Record, ContentModel>)
            record.progress = it->progress;
    }

private:
    struct Mark {
        bool liked = false;
        bool watched = false;
        double progress = 0.0;
    };
    QHash<QString, Mark> m_marks;
};

// Reads the list's entries in order. The builder gives a record, or null for an entry
// the record rules refuse (a value of the wrong type), which is skipped alone.
template <typename Record, typename Builder> XtreamList<Record> readList(const QByteArray &json, Builder &builder)
{
    const SimdjsonInput input(json);
    if (!input.data())
        return {};
    SimdjsonParserLease parser;
    ondemand::document document;
    if ((*parser).iterate(input.data(), input.size(), input.capacity()).get(document) != simdjson::SUCCESS)
        return {};
    ondemand::array array;
    if (document.get_array().get(array) != simdjson::SUCCESS)
        return {};

    XtreamList<Record> list;
    // A provider entry takes a few hundred bytes; the guess only saves regrowing.
    list.records.reserve(qsizetype(json.size() / 256));
    for (auto element : array) {
        ondemand::value value;
        if (std::move(element).get(value) != simdjson::SUCCESS)
            return {};
        ondemand::object object;
        json_type type;
        if (value.type().get(type) != simdjson::SUCCESS)
            return {};
        if (type != json_type::object) {
            if (checkValue(value) != simdjson::SUCCESS)
                return {};
            ++list.skipped;
            continue;
        }
        if (value.get_object().get(object) != simdjson::SUCCESS)
            return {};
        Record record;
        if (builder.build(object, record) != simdjson::SUCCESS)
            return {};
        if (record)
            list.records.append(std::move(record));
        else
            ++list.skipped;
    }
    // Anything after the list makes it no list.
    const char *rest = nullptr;
    if (document.current_location().get(rest) == simdjson::SUCCESS)
        return {};
    list.isList = true;
    return list;
}

// Movies (get_vod_streams) and series (get_series) in the record's terms.
enum ContentValue { cvId, cvName, cvIcon, cvRating, cvExtension, cvAdded, cvTrailer, cvCategory, cvCount };
constexpr std::array<std::string_view, cvCount> kMovieKeys{
    "stream_id", "name", "stream_icon", "rating", "container_extension", "added", "trailer", "category_id"};
constexpr std::array<std::string_view, cvCount> kSeriesKeys{
    "series_id", "name", "cover", "rating", "container_extension", "last_modified", "youtube_trailer", "category_id"};

// The catalogue client's own defaults (rating "0", extension "mp4") and the rules of
// ContentModel::fromJson, applied straight to the record.
class ContentBuilder {
public:
    ContentBuilder(bool isMovie, const PersonalMarks &marks)
        : m_entry(isMovie ? kMovieKeys : kSeriesKeys, 1u << cvRating | 1u << cvExtension | 1u << cvCategory,
                  1u << cvIcon),
          m_marks(marks, isMovie)
    {
    }

    simdjson::error_code build(ondemand::object object, ContentModelPtr &out)
    {
        if (const auto error = m_entry.read(object))
            return error;
        Entry<cvCount> &entry = m_entry;
        Value &extension = entry[cvExtension];
        if (!entry[cvIcon].isTextOrAbsent() || !extension.isTextOrAbsent() || !entry[cvTrailer].isTextOrAbsent())
            return simdjson::SUCCESS; // refused

        auto record = std::make_shared<ContentModel>();
        record->id = takeText(entry[cvId]);
        if (!entry[cvCategory].isAbsent())
            record->categoryId = m_pool.shared(entry[cvCategory]);
        record->title = takeTitle(entry[cvName]);
        if (!entry[cvIcon].isAbsent())
            record->icon = Utf8Text::fromUtf8(entry[cvIcon].bytes);
        record->rating = entry[cvRating].isAbsent() ? QStringLiteral("0") : m_pool.shared(entry[cvRating]);
        record->extension = extension.isAbsent() ? QStringLiteral("mp4") : m_pool.shared(extension);
        if (!entry[cvAdded].isAbsent())
            record->added = takeText(entry[cvAdded]).toLongLong();
        if (!entry[cvTrailer].isAbsent())
            record->trailer = std::move(entry[cvTrailer].string);
        m_marks.apply(*record);
        out = std::move(record);
        return simdjson::SUCCESS;
    }

private:
    Entry<cvCount> m_entry;
    TextPool m_pool;
    MarkLookup m_marks;
};

// Live channels: the provider's entry as it stands, with the user's marks, by the
// rules of ChannelModel::fromJson.
enum ChannelValue {
    chId,
    chName,
    chIcon,
    chExtension,
    chArchive,
    chCategory,
    chUrl,
    chType,
    chEpg,
    chArchiveDays,
    chCount
};
constexpr std::array<std::string_view, chCount> kChannelKeys{
    "stream_id",   "name",    "stream_icon", "container_extension", "tv_archive",
    "category_id", "m3u_url", "stream_type", "epg_channel_id",      "tv_archive_duration"};

class ChannelBuilder {
public:
    explicit ChannelBuilder(const PersonalMarks &marks)
        : m_entry(kChannelKeys, 1u << chExtension | 1u << chCategory | 1u << chType, 1u << chIcon | 1u << chUrl),
          m_marks(marks, false)
    {
    }

    simdjson::error_code build(ondemand::object object, ChannelModelPtr &out)
    {
        if (const auto error = m_entry.read(object))
            return error;
        Entry<chCount> &entry = m_entry;
        for (const ChannelValue textual : {chIcon, chExtension, chUrl, chType}) {
            if (!entry[textual].isTextOrAbsent())
                return simdjson::SUCCESS; // refused
        }

        auto record = std::make_shared<ChannelModel>();
        record->id = takeText(entry[chId]);
        // Some panels pad names with "=" banners; an all-"=" name ends up empty.
        record->title = takeTitle(entry[chName]).remove(QLatin1Char('='));
        if (!entry[chIcon].isAbsent())
            record->icon = Utf8Text::fromUtf8(entry[chIcon].bytes);
        record->extension = entry[chExtension].isAbsent() ? QStringLiteral("ts") : m_pool.shared(entry[chExtension]);
        // Only the number 1 counts; the text "1" does not.
        const Value &archive = entry[chArchive];
        record->tvArchive = (archive.kind == JsonField::Kind::Integer && archive.integer == 1)
                            || (archive.kind == JsonField::Kind::Double && archive.number == 1.0);
        if (!entry[chCategory].isAbsent())
            record->categoryId = m_pool.shared(entry[chCategory]);
        if (!entry[chUrl].isAbsent())
            record->m3uUrl = Utf8Text::fromUtf8(entry[chUrl].bytes);
        if (entry[chEpg].kind == JsonField::Kind::String)
            record->epgId = takeText(entry[chEpg]);
        if (!entry[chArchiveDays].isAbsent())
            record->panelArchiveDays = valueText(entry[chArchiveDays]).toInt();
        m_marks.apply(*record);
        out = std::move(record);
        return simdjson::SUCCESS;
    }

private:
    Entry<chCount> m_entry;
    TextPool m_pool;
    MarkLookup m_marks;
};

constexpr std::array<std::string_view, 2> kCategoryKeys{"category_id", "category_name"};

class CategoryBuilder {
public:
    CategoryBuilder() : m_entry(kCategoryKeys, 0) {}

    simdjson::error_code build(ondemand::object object, CategoryModelPtr &out)
    {
        if (const auto error = m_entry.read(object))
            return error;
        out = std::make_shared<CategoryModel>(CategoryModel{takeText(m_entry[0]), takeTitle(m_entry[1])});
        return simdjson::SUCCESS;
    }

private:
    Entry<2> m_entry;
};

} // namespace

XtreamList<CategoryModelPtr> XtreamListReader::readCategories(const QByteArray &json)
{
    CategoryBuilder builder;
    return readList<CategoryModelPtr>(json, builder);
}

XtreamList<ContentModelPtr> XtreamListReader::readContents(const QByteArray &json, ContentsType kind,
                                                           const PersonalMarks &marks)
{
    if (kind != ContentsType::movie && kind != ContentsType::series)
        return {};
    ContentBuilder builder(kind == ContentsType::movie, marks);
    return readList<ContentModelPtr>(json, builder);
}

XtreamList<ChannelModelPtr> XtreamListReader::readChannels(const QByteArray &json, const PersonalMarks &marks)
{
    ChannelBuilder builder(marks);
    return readList<ChannelModelPtr>(json, builder);
}
