#include "repositories/xtream_list_reader.h"

#include "models/json_fields_overlay.h"
#include "models/record_type_error.h"
#include "models/simdjson_fields.h"

#include <simdjson.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// simdjson reads up to SIMDJSON_PADDING bytes past the end of its input, which box and
// network bytes have no room for, so the parser reads a copy. A big copy asks for huge
// pages where the kernel offers them: fresh memory costs a page fault per 4 KB otherwise.
class PaddedCopy {
public:
    explicit PaddedCopy(const QByteArray &bytes)
        : m_size(size_t(bytes.size()))
    {
        constexpr size_t hugePage = size_t(2) << 20;
        const size_t needed = m_size + simdjson::SIMDJSON_PADDING;
        if (m_size >= 4 * hugePage) {
            const size_t rounded = (needed + hugePage - 1) / hugePage * hugePage;
            m_data = static_cast<char *>(std::aligned_alloc(hugePage, rounded));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
            if (m_data)
                madvise(m_data, rounded, MADV_HUGEPAGE);
#endif
        } else {
            m_data = static_cast<char *>(std::malloc(needed));
        }
        if (m_data) {
            std::memcpy(m_data, bytes.constData(), m_size);
            std::memset(m_data + m_size, 0, simdjson::SIMDJSON_PADDING);
        }
    }
    ~PaddedCopy() { std::free(m_data); }
    PaddedCopy(const PaddedCopy &) = delete;
    PaddedCopy &operator=(const PaddedCopy &) = delete;

    const char *data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    size_t m_size;
    char *m_data = nullptr;
};

// Short texts that repeat across a list (category ids, container extensions, ratings) are
// made once and shared by the records: 100,000 movies carry a few hundred distinct ones.
// Keys are views into the parsed document, so a pool lives no longer than its parser.
class TextPool {
public:
    JsonField field(simdjson::dom::element element)
    {
        std::string_view text;
        if (element.get_string().get(text) != simdjson::SUCCESS)
            return SimdjsonFields::fromElement(element);
        if (const auto it = m_texts.find(text); it != m_texts.end())
            return JsonField::fromString(it->second);
        QString made = QString::fromUtf8(text.data(), qsizetype(text.size()));
        // Texts that turn out unique (a provider with a category per item) are not kept.
        if (m_texts.size() < 4096)
            m_texts.emplace(text, made);
        return JsonField::fromString(std::move(made));
    }

private:
    std::unordered_map<std::string_view, QString> m_texts;
};

// The values of a provider entry under the keys a list needs, found in one pass over the
// entry: a record factory asks for a dozen keys, and each look-up in a simdjson object
// walks its keys. The first of duplicate keys counts, as in a look-up.
template <size_t N>
class EntryValues {
public:
    EntryValues(simdjson::dom::object object, const std::array<std::string_view, N> &keys)
    {
        for (const simdjson::dom::key_value_pair field : object) {
            for (size_t i = 0; i < N; ++i) {
                if (!m_found[i] && field.key == keys[i]) {
                    m_values[i] = field.value;
                    m_found[i] = true;
                    break;
                }
            }
        }
    }
    // Absent also when the entry holds JSON null there.
    bool has(size_t i) const { return m_found[i] && !m_values[i].is_null(); }
    simdjson::dom::element operator[](size_t i) const { return m_values[i]; }
    JsonField field(size_t i) const { return has(i) ? SimdjsonFields::fromElement(m_values[i]) : JsonField(); }

private:
    std::array<simdjson::dom::element, N> m_values{};
    std::array<bool, N> m_found{};
};

template <typename Record, typename Build>
XtreamList<Record> readList(const QByteArray &json, Build build)
{
    XtreamList<Record> list;
    const PaddedCopy input(json);
    if (!input.data())
        return list;
    simdjson::dom::parser parser;
    simdjson::dom::array array;
    if (parser.parse(input.data(), input.size(), false).get_array().get(array) != simdjson::SUCCESS)
        return list;
    list.isList = true;
    list.records.reserve(qsizetype(array.size()));
    TextPool pool;
    for (simdjson::dom::element element : array) {
        simdjson::dom::object object;
        if (element.get_object().get(object) != simdjson::SUCCESS) {
            ++list.skipped;
            continue;
        }
        try {
            list.records.append(build(object, pool));
        } catch (const RecordTypeError &) {
            ++list.skipped;
        }
    }
    return list;
}

// Movies (get_vod_streams) and series (get_series) in the record's terms.
enum ContentValue { cvId, cvName, cvIcon, cvRating, cvExtension, cvAdded, cvTrailer, cvCategory, cvCount };
constexpr std::array<std::string_view, cvCount> kMovieKeys{
    "stream_id", "name", "stream_icon", "rating", "container_extension", "added", "trailer", "category_id"};
constexpr std::array<std::string_view, cvCount> kSeriesKeys{
    "series_id", "name", "cover", "rating", "container_extension", "last_modified", "youtube_trailer", "category_id"};

ContentModelPtr buildContent(simdjson::dom::object object, const std::array<std::string_view, cvCount> &keys,
                             bool isMovie, const PersonalMarks &marks, TextPool &pool)
{
    const EntryValues<cvCount> entry(object, keys);
    const QString id = textOf(entry.field(cvId));

    // Only the keys this client reads, under the record's names, with its own defaults
    // (rating "0", extension "mp4"); everything else reads as absent.
    JsonFieldsOverlay map;
    map.set("id", JsonField::fromString(id));
    if (entry.has(cvName))
        map.set("title", entry.field(cvName));
    if (entry.has(cvIcon))
        map.set("icon", entry.field(cvIcon));
    JsonField rating = entry.has(cvRating) ? pool.field(entry[cvRating]) : JsonField::fromString(QStringLiteral("0"));
    if (rating.kind != JsonField::Kind::String)
        rating = JsonField::fromString(textOf(rating)); // text of a number
    map.set("rating", std::move(rating));
    map.set("extension", entry.has(cvExtension) ? pool.field(entry[cvExtension])
                                                : JsonField::fromString(QStringLiteral("mp4")));
    if (entry.has(cvAdded))
        map.set("added", entry.field(cvAdded));
    if (entry.has(cvTrailer))
        map.set("trailer", entry.field(cvTrailer));
    if (entry.has(cvCategory))
        map.set("category_id", pool.field(entry[cvCategory]));
    // Unmarked is the factory's default; "rating_5based" is only type-tested as text, and
    // its text form always passes.
    if (marks.favorites.contains(id))
        map.set("liked", JsonField::fromBool(true));
    if (marks.watched.contains(id))
        map.set("watched", JsonField::fromBool(true));
    if (isMovie) {
        if (const auto progress = marks.progress.constFind(id); progress != marks.progress.cend())
            map.set("progress", JsonField::fromDouble(*progress));
    }
    return ContentModel::fromJson(map);
}

// Live channels: the provider's entry as it stands, with the user's marks. The keys are
// those ChannelModel::fromJson reads; the rest of the entry would go unread anyway.
enum ChannelValue { chId, chName, chIcon, chExtension, chArchive, chCategory, chUrl, chType, chCount };
constexpr std::array<std::string_view, chCount> kChannelKeys{
    "stream_id", "name", "stream_icon", "container_extension", "tv_archive", "category_id", "m3u_url", "stream_type"};

ChannelModelPtr buildChannel(simdjson::dom::object object, const PersonalMarks &marks, TextPool &pool)
{
    const EntryValues<chCount> entry(object, kChannelKeys);
    const QString id = textOf(entry.field(chId));
    JsonFieldsOverlay map;
    map.set("stream_id", JsonField::fromString(id));
    for (const ChannelValue own : {chName, chIcon, chArchive, chUrl}) {
        if (entry.has(own))
            map.set(kChannelKeys[own], entry.field(own));
    }
    for (const ChannelValue shared : {chExtension, chCategory, chType}) {
        if (entry.has(shared))
            map.set(kChannelKeys[shared], pool.field(entry[shared]));
    }
    if (marks.favorites.contains(id))
        map.set("liked", JsonField::fromBool(true));
    if (marks.watched.contains(id))
        map.set("watched", JsonField::fromBool(true));
    return ChannelModel::fromJson(map);
}

constexpr std::array<std::string_view, 2> kCategoryKeys{"category_id", "category_name"};

} // namespace

QHash<QString, double> PersonalMarks::progressById(const QStringList &continueWatching)
{
    QHash<QString, double> progress;
    for (const QString &entry : continueWatching) {
        const qsizetype firstDash = entry.indexOf(QLatin1Char('-'));
        const QString id = firstDash < 0 ? entry : entry.left(firstDash);
        if (progress.contains(id))
            continue;
        // A damaged entry counts as not started rather than costing the whole list.
        bool ok = false;
        const double fraction = entry.mid(entry.lastIndexOf(QLatin1Char('-')) + 1).toDouble(&ok);
        progress.insert(id, ok ? fraction : 0.0);
    }
    return progress;
}

XtreamList<CategoryModelPtr> XtreamListReader::readCategories(const QByteArray &json)
{
    return readList<CategoryModelPtr>(json, [](simdjson::dom::object object, TextPool &) {
        const EntryValues<2> entry(object, kCategoryKeys);
        JsonFieldsOverlay map;
        map.set("id", entry.field(0)).set("title", entry.field(1));
        return CategoryModel::fromJson(map);
    });
}

XtreamList<ContentModelPtr> XtreamListReader::readContents(const QByteArray &json, ContentsType kind,
                                                           const PersonalMarks &marks)
{
    if (kind != ContentsType::movie && kind != ContentsType::series)
        return {};
    const bool isMovie = kind == ContentsType::movie;
    const auto &keys = isMovie ? kMovieKeys : kSeriesKeys;
    return readList<ContentModelPtr>(json, [&](simdjson::dom::object object, TextPool &pool) {
        return buildContent(object, keys, isMovie, marks, pool);
    });
}

XtreamList<ChannelModelPtr> XtreamListReader::readChannels(const QByteArray &json, const PersonalMarks &marks)
{
    return readList<ChannelModelPtr>(json, [&](simdjson::dom::object object, TextPool &pool) {
        return buildChannel(object, marks, pool);
    });
}
