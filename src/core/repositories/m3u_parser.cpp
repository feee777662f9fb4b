// One file on purpose: one pass over views into the playlist's bytes; its separable rules are in m3u_*.h.
#include "repositories/m3u_parser.h"

#include "records/virtual_categories.h"
#include "repositories/m3u_entry_ids.h"
#include "repositories/m3u_record_fields.h"
#include "repositories/m3u_series_id.h"
#include "repositories/m3u_stream_headers.h"
#include "repositories/m3u_url_classifier.h"

#include <QUrl>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Works on views into the playlist bytes; a QString is made only for a field
// that ends up in a record.

namespace {

using Bytes = std::string_view;

constexpr Bytes kEntryMarker = "#EXTINF:";
// Days of archive a channel offers when its catchup attribute names none.
constexpr int kDefaultCatchUpDays = 7;

QString text(Bytes bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

bool contains(Bytes haystack, Bytes needle)
{
    return haystack.find(needle) != Bytes::npos;
}

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

Bytes trimmed(Bytes bytes)
{
    while (!bytes.empty() && isAsciiSpace(bytes.front()))
        bytes.remove_prefix(1);
    while (!bytes.empty() && isAsciiSpace(bytes.back()))
        bytes.remove_suffix(1);
    return bytes;
}

Bytes cutAtFirstComma(Bytes bytes)
{
    return bytes.substr(0, bytes.find(','));
}

// ---- Entries and their lines ----

// The lines of an entry split at "\n", each without the blanks around it: a CRLF
// playlist's "\r" (all of them, for files converted twice) would end every stream URL
// and break playback, and hand-edited playlists indent lines.
class LineSplitter {
public:
    explicit LineSplitter(Bytes text) : m_rest(text) {}

    bool next(Bytes &line)
    {
        if (m_done)
            return false;
        const size_t end = m_rest.find('\n');
        if (end == Bytes::npos) {
            line = m_rest;
            m_done = true;
        } else {
            line = m_rest.substr(0, end);
            m_rest.remove_prefix(end + 1);
        }
        line = trimmed(line);
        return true;
    }

private:
    Bytes m_rest;
    bool m_done = false;
};

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "http:", "rtmp:", "C:": a letter, then letters, digits, "+", "-" or ".", then a colon.
bool hasScheme(Bytes line)
{
    if (line.empty() || !isAsciiLetter(line.front()))
        return false;
    for (const char c : line.substr(1)) {
        if (c == ':')
            return true;
        if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

// What a line after the attribute line names. Directive lines ("#EXTVLCOPT:http-referrer=
// https://...") name an http(s) resource too but are not the stream; an address without a
// scheme ("stream/chunklist.m3u8") is one relative to the playlist's own.
enum class LineKind { other, streamUrl, relativeUrl };

LineKind kindOf(Bytes line)
{
    if (line.empty() || line.front() == '#')
        return LineKind::other;
    if (contains(line, "http:") || contains(line, "https:"))
        return LineKind::streamUrl;
    return hasScheme(line) ? LineKind::other : LineKind::relativeUrl;
}

struct RawEntry {
    Bytes attributes; // the rest of the "#EXTINF:" line
    Bytes url;        // without its "|" part
    bool relative = false;
    M3uHeaderSources headers; // all but the attributes' own
};

// Takes the value of a "#EXTVLCOPT:http-user-agent=" or "#EXTVLCOPT:http-referrer=" line.
void readOption(Bytes line, M3uHeaderSources &headers)
{
    constexpr Bytes prefix = "#EXTVLCOPT:http-";
    if (!line.starts_with(prefix))
        return;
    line.remove_prefix(prefix.size());
    constexpr Bytes agent = "user-agent=";
    constexpr Bytes referrer = "referrer=";
    if (line.starts_with(agent))
        headers.optionAgent = line.substr(agent.size());
    else if (line.starts_with(referrer))
        headers.optionReferrer = line.substr(referrer.size());
}

// "http://h/1.ts|User-Agent=X&Referer=Y": the address ends at the first "|"; what follows
// names request headers and can change nothing of the address.
void takeUrl(Bytes line, LineKind kind, RawEntry &entry)
{
    const size_t pipe = line.find('|');
    entry.url = trimmed(line.substr(0, pipe));
    entry.headers.addressPart = pipe == Bytes::npos ? Bytes{} : line.substr(pipe + 1);
    entry.relative = kind == LineKind::relativeUrl;
}

// The second line when it is an address, else the last http(s) address, else the last
// relative one. Only an entry with lines between the two has options to read.
std::optional<RawEntry> readEntry(Bytes piece)
{
    LineSplitter lines(piece);
    RawEntry entry;
    lines.next(entry.attributes);
    Bytes line;
    if (!lines.next(line))
        return std::nullopt;
    LineKind kind = kindOf(line);
    if (kind != LineKind::other) {
        takeUrl(line, kind, entry);
        return entry.url.empty() ? std::nullopt : std::optional(entry);
    }
    Bytes url;
    Bytes relativeUrl;
    readOption(line, entry.headers);
    while (lines.next(line)) {
        readOption(line, entry.headers);
        kind = kindOf(line);
        if (kind == LineKind::streamUrl)
            url = line;
        else if (kind == LineKind::relativeUrl)
            relativeUrl = line;
    }
    if (!url.empty())
        takeUrl(url, LineKind::streamUrl, entry);
    else if (!relativeUrl.empty())
        takeUrl(relativeUrl, LineKind::relativeUrl, entry);
    return entry.url.empty() ? std::nullopt : std::optional(entry);
}

// ---- The attribute line ----

// The values of the first `tvg-name="`, `tvg-logo="`, `group-title="`, `user-agent="`
// (also `http-user-agent="`), `http-referrer="`, `tvg-id="` and the archive attributes
// `catchup="`, `catchup-source="`, `catchup-days="` and `tvg-rec="` of the line, each up to
// the next quote (empty when unclosed). Matches are plain text matches, also inside
// another value. Each ends in `="`, so one sweep over the line's quotes finds all.
struct Attributes {
    Bytes name;
    Bytes logo;
    Bytes group;
    Bytes agent;
    Bytes referrer;
    Bytes epgId;
    Bytes catchUp;
    Bytes catchUpSource;
    Bytes catchUpDays;
    Bytes recordDays;
};

Attributes readAttributes(Bytes line)
{
    Attributes found;
    struct Wanted {
        Bytes name;
        Bytes *value;
        bool seen;
    } wanted[] = {{"tvg-name", &found.name, false},
                  {"tvg-logo", &found.logo, false},
                  {"group-title", &found.group, false},
                  {"user-agent", &found.agent, false},
                  {"http-referrer", &found.referrer, false},
                  {"tvg-id", &found.epgId, false},
                  {"catchup", &found.catchUp, false},
                  {"catchup-source", &found.catchUpSource, false},
                  {"catchup-days", &found.catchUpDays, false},
                  {"tvg-rec", &found.recordDays, false}};
    int left = int(std::size(wanted));
    for (size_t quote = line.find('"'); quote != Bytes::npos && left > 0; quote = line.find('"', quote + 1)) {
        if (quote == 0 || line[quote - 1] != '=')
            continue;
        const Bytes before = line.substr(0, quote - 1);
        for (Wanted &w : wanted) {
            if (w.seen || !before.ends_with(w.name))
                continue;
            w.seen = true;
            --left;
            const size_t close = line.find('"', quote + 1);
            if (close != Bytes::npos)
                *w.value = line.substr(quote + 1, close - quote - 1);
            break;
        }
    }
    return found;
}

// The text after `group-title="...",` to the end of the line (at least one byte).
Bytes textAfterGroup(Bytes line)
{
    constexpr Bytes prefix = "group-title=\"";
    for (size_t at = line.find(prefix); at != Bytes::npos; at = line.find(prefix, at + 1)) {
        const size_t close = line.find('"', at + prefix.size());
        if (close == Bytes::npos)
            return {};
        if (close + 2 < line.size() && line[close + 1] == ',')
            return line.substr(close + 2);
    }
    return {};
}

// The standard M3U title: after the first comma outside quoted attribute values.
Bytes standardTitle(Bytes line)
{
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ',' && !quoted)
            return trimmed(line.substr(i + 1));
    }
    return {};
}

struct EntryFields {
    Bytes url;  // relative ones resolved
    Bytes name; // empty when the entry names nothing ("Unknown" in the record)
    Bytes logo;
    Bytes category;
    M3uHeaderSources headers;
    Bytes epgId;
    Bytes catchUp;
    Bytes catchUpSource;
    Bytes catchUpDays; // catchup-days, else tvg-rec
};

EntryFields readFields(const RawEntry &entry, Bytes url)
{
    const Attributes attributes = readAttributes(entry.attributes);
    EntryFields fields;
    fields.url = url;
    fields.name = attributes.name;
    if (fields.name.empty())
        fields.name = textAfterGroup(entry.attributes);
    if (fields.name.empty())
        fields.name = standardTitle(entry.attributes);
    fields.logo = attributes.logo;
    fields.category = attributes.group.empty() ? Bytes("Uncategorized") : attributes.group;
    fields.headers = entry.headers;
    fields.headers.attributeAgent = attributes.agent;
    fields.headers.attributeReferrer = attributes.referrer;
    fields.epgId = attributes.epgId;
    fields.catchUp = attributes.catchUp;
    fields.catchUpSource = attributes.catchUpSource;
    fields.catchUpDays = attributes.catchUpDays.empty() ? attributes.recordDays : attributes.catchUpDays;
    return fields;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Position of the first "S" followed by two ASCII digits, or npos.
size_t seasonMarker(Bytes name)
{
    for (size_t at = name.find('S'); at != Bytes::npos; at = name.find('S', at + 1)) {
        if (at + 2 < name.size() && isDigit(name[at + 1]) && isDigit(name[at + 2]))
            return at;
    }
    return Bytes::npos;
}

// ---- Categories ----

// One of the three category lists. Looked up per entry, so by hash, not by the
// linear search a few hundred thousand entries would turn into minutes.
class CategoryList {
public:
    // The id of the category with this name, appended when new. Shared by every
    // record of the category, so the text is held once.
    const QString &idFor(Bytes name)
    {
        const auto known = m_byName.find(name);
        if (known != m_byName.end())
            return known->second;
        // Different bytes can decode to the same text (invalid UTF-8): ids decide.
        const QString id = text(name);
        auto same = m_ids.constFind(id);
        if (same == m_ids.constEnd()) {
            same = m_ids.insert(id);
            m_list.append(CategoryModel::fromJson(M3uRecordFields().text("id", id).text("title", id)));
        }
        return m_byName.emplace(name, *same).first->second;
    }

    QList<CategoryModelPtr> take() { return std::move(m_list); }

private:
    std::unordered_map<Bytes, QString> m_byName; // views into the playlist
    QSet<QString> m_ids;
    QList<CategoryModelPtr> m_list;
};

// An empty list gets none.
void prependVirtualCategories(QList<CategoryModelPtr> &list, ContentsType kind)
{
    if (!list.isEmpty())
        list = VirtualCategories::withVirtualCategories(kind, std::move(list));
}

// ---- The pass ----

bool isIn(const QSet<QString> &list, const QString &key)
{
    return !list.isEmpty() && list.contains(key);
}

class PlaylistParser {
public:
    PlaylistParser(const CatalogueMarks &marks, const QUrl &address) : m_marks(marks), m_address(address) {}

    void addEntry(Bytes piece)
    {
        const std::optional<RawEntry> entry = readEntry(piece);
        if (!entry)
            return;
        Bytes url = entry->url;
        if (entry->relative) {
            // As players of HLS and M3U do; without an address of its own there is nothing to go by.
            if (!m_address.isValid())
                return;
            m_resolved = m_address.resolved(QUrl(text(url))).toEncoded();
            if (m_resolved.isEmpty())
                return;
            url = Bytes(m_resolved.constData(), size_t(m_resolved.size()));
        }
        const EntryFields fields = readFields(*entry, url);
        switch (M3uUrlClassifier::classify(fields.url)) {
        case M3uUrlClassifier::Kind::movie:
            addMovie(fields);
            break;
        case M3uUrlClassifier::Kind::episode:
            addEpisode(fields);
            break;
        case M3uUrlClassifier::Kind::channel:
            addChannel(fields);
            break;
        }
    }

    // The guide addresses of `url-tvg="` and `x-tvg-url="`, each a comma-separated list.
    void readHeader(Bytes header)
    {
        for (const Bytes name : {Bytes("url-tvg=\""), Bytes("x-tvg-url=\"")}) {
            for (size_t at = header.find(name); at != Bytes::npos; at = header.find(name, at + 1)) {
                const size_t close = header.find('"', at + name.size());
                if (close == Bytes::npos)
                    break;
                for (const QString &url : text(header.substr(at + name.size(), close - at - name.size())).split(u','))
                    if (!url.trimmed().isEmpty() && !m_out.guideUrls.contains(url.trimmed()))
                        m_out.guideUrls.append(url.trimmed());
            }
        }
    }

    CatalogueLists finish()
    {
        m_out.movieCategories = m_movieCategories.take();
        m_out.seriesCategories = m_seriesCategories.take();
        m_out.channelCategories = m_channelCategories.take();
        prependVirtualCategories(m_out.movieCategories, ContentsType::movie);
        prependVirtualCategories(m_out.seriesCategories, ContentsType::series);
        prependVirtualCategories(m_out.channelCategories, ContentsType::channel);
        return std::move(m_out);
    }

private:
    void addMovie(const EntryFields &fields)
    {
        const QString id = m_ids.next(fields.url, fields.name);
        M3uRecordFields map;
        map.text("id", id)
            .text("category_id", m_movieCategories.idFor(fields.category))
            .text("title", text(fields.name))
            .flag("liked", isIn(m_marks.movies.favorites, id))
            .flag("watched", isIn(m_marks.movies.watched, id));
        ContentModelPtr movie = ContentModel::fromJson(map);
        // Where the user left it, as Xtream movies get theirs.
        movie->progress = m_marks.movies.progress.value(id, 0.0);
        takeStream(*movie, fields);
        m_out.movies.append(std::move(movie));
    }

    void addChannel(const EntryFields &fields)
    {
        // A group value ends at its first quote, so it holds none to remove.
        const QString id = m_ids.next(fields.url, fields.name);
        M3uRecordFields map;
        map.text("stream_id", id)
            .text("name", text(fields.name))
            .text("category_id", m_channelCategories.idFor(cutAtFirstComma(fields.category)))
            .flag("liked", isIn(m_marks.channels.favorites, id))
            .flag("watched", isIn(m_marks.channels.watched, id));
        ChannelModelPtr channel = ChannelModel::fromJson(map);
        takeStream(*channel, fields);
        channel->epgId = text(fields.epgId);
        if (!fields.catchUp.empty()) {
            channel->catchUp = {text(fields.catchUp).toLower(), text(fields.catchUpSource),
                                text(fields.catchUpDays).toInt()};
            // An archive the guide can offer: named days, or the providers' usual week.
            if (channel->catchUp.days <= 0)
                channel->catchUp.days = kDefaultCatchUpDays;
            channel->tvArchive = true;
        }
        m_out.channels.append(std::move(channel));
    }

    void addEpisode(const EntryFields &fields)
    {
        const size_t marker = seasonMarker(fields.name);
        if (marker == Bytes::npos)
            return; // no season to file it under
        const Bytes seriesTitle = fields.name.substr(0, marker);
        const int season = (fields.name[marker + 1] - '0') * 10 + (fields.name[marker + 2] - '0');
        const QString &categoryId = m_seriesCategories.idFor(cutAtFirstComma(fields.category));
        ContentModel &series = seriesFor(seriesTitle, categoryId);

        const QString &seasonNumber = seasonNumberText(season);
        QList<SeasonModelPtr> &seasons = *series.seasons;
        if (seasons.isEmpty() || seasons.last()->seasonNumber != seasonNumber) {
            seasons.append(SeasonModel::fromJson(
                M3uRecordFields().text("name", seasonTitle(season)).text("season_number", seasonNumber)));
        }

        const QString id = m_ids.next(fields.url, fields.name);
        QString personalKey;
        if (!m_marks.episods.favorites.isEmpty() || !m_marks.episods.watched.isEmpty())
            personalKey = PersonalLists::episodeKey(series.id, id);
        M3uRecordFields map;
        map.text("id", id)
            .text("series_id", series.id)
            .text("title", text(fields.name))
            .text("season", seasonNumber)
            .flag("liked", isIn(m_marks.episods.favorites, personalKey))
            .flag("watched", isIn(m_marks.episods.watched, personalKey));
        EpisodModelPtr episode = EpisodModel::fromJson(map);
        if (!m_marks.episods.progress.isEmpty())
            episode->progress = m_marks.episods.progress.value(PersonalLists::episodeContinueId(series.id, id), 0.0);
        takeStream(*episode, fields);
        series.episods->append(std::move(episode));
    }

    // The last series when it has this id, else a new one appended: grouping goes
    // by adjacency in the series list only.
    ContentModel &seriesFor(Bytes title, const QString &categoryId)
    {
        M3uSeriesId::assign(title, m_seriesKey);
        if (!m_out.series.isEmpty() && m_seriesKey == m_lastSeriesKey)
            return *m_out.series.last();
        const QString id = text(m_seriesKey);
        m_lastSeriesKey = m_seriesKey;
        if (!m_out.series.isEmpty() && m_out.series.last()->id == id)
            return *m_out.series.last();

        M3uRecordFields map;
        map.text("id", id)
            .text("category_id", categoryId)
            .text("title", text(title))
            .flag("liked", isIn(m_marks.series.favorites, id))
            .flag("watched", isIn(m_marks.series.watched, id));
        ContentModelPtr series = ContentModel::fromJson(map);
        series->seasons = std::make_shared<QList<SeasonModelPtr>>();
        series->episods = std::make_shared<QList<EpisodModelPtr>>();
        m_out.series.append(series);
        return *series;
    }

    // What every kind of entry keeps of its stream: image, address and request headers.
    template <class Record> void takeStream(Record &record, const EntryFields &fields)
    {
        record.icon = Utf8Text::fromUtf8(fields.logo);
        record.m3uUrl = Utf8Text::fromUtf8(fields.url);
        record.streamHeaders = headersFor(fields.headers);
    }

    // Null when the entry asks for nothing; playlists that set headers mostly set the same on
    // every entry, so the last one made is shared while the values repeat.
    StreamHeadersPtr headersFor(const M3uHeaderSources &sources)
    {
        if (sources.empty())
            return nullptr;
        if (sources != m_lastSources) {
            m_lastHeaders = M3uStreamHeaders::read(sources);
            m_lastSources = sources;
        }
        return m_lastHeaders;
    }

    // "S01" gives "1", "S10" gives "10"; made once per number and shared.
    const QString &seasonNumberText(int season)
    {
        QString &cached = m_seasonNumbers[size_t(season)];
        if (cached.isNull())
            cached = QString::number(season);
        return cached;
    }

    const QString &seasonTitle(int season)
    {
        QString &cached = m_seasonTitles[size_t(season)];
        if (cached.isNull())
            cached = QStringLiteral("Season ") + seasonNumberText(season);
        return cached;
    }

    const CatalogueMarks &m_marks;
    const QUrl m_address;  // what relative addresses resolve against
    QByteArray m_resolved; // the current entry's address when it was a relative one
    CatalogueLists m_out;
    CategoryList m_movieCategories;
    CategoryList m_seriesCategories;
    CategoryList m_channelCategories;
    std::string m_seriesKey;     // the current entry's series id, as bytes
    std::string m_lastSeriesKey; // the last series' id, as bytes
    M3uEntryIds m_ids;
    std::array<QString, 100> m_seasonNumbers;
    std::array<QString, 100> m_seasonTitles;
    StreamHeadersPtr m_lastHeaders;
    M3uHeaderSources m_lastSources; // views into the playlist, what m_lastHeaders was made from
};

} // namespace

CatalogueLists M3uParser::parse(QByteArrayView playlist, const CatalogueMarks &marks, const QUrl &address)
{
    const Bytes all(playlist.data(), size_t(playlist.size()));
    PlaylistParser parser(marks, address);
    // Everything before the first marker is the header. An entry runs to the next
    // marker, wherever it stands.
    size_t at = all.find(kEntryMarker);
    parser.readHeader(all.substr(0, at));
    while (at != Bytes::npos) {
        const size_t start = at + kEntryMarker.size();
        const size_t next = all.find(kEntryMarker, start);
        parser.addEntry(all.substr(start, next == Bytes::npos ? Bytes::npos : next - start));
        at = next;
    }
    return parser.finish();
}
