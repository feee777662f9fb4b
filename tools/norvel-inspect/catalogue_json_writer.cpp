#include "catalogue_json_writer.h"

#include "playback/stream_media.h"
#include "runtime/app_constants.h"

namespace {

class Writer {
public:
    std::string out;

    void string(const QString &text)
    {
        out += '"';
        const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char32_t c = p[i];
            if (c < 0x80) {
                ascii(char(c));
            } else if (c < 0x800) {
                out += char(0xC0 | (c >> 6));
                out += char(0x80 | (c & 0x3F));
            } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
                const char32_t u = 0x10000 + ((c - 0xD800) << 10) + (p[++i] - 0xDC00);
                out += char(0xF0 | (u >> 18));
                out += char(0x80 | ((u >> 12) & 0x3F));
                out += char(0x80 | ((u >> 6) & 0x3F));
                out += char(0x80 | (u & 0x3F));
            } else {
                // A lone surrogate has no UTF-8 form.
                const char32_t u = (c >= 0xD800 && c < 0xE000) ? 0xFFFD : c;
                out += char(0xE0 | (u >> 12));
                out += char(0x80 | ((u >> 6) & 0x3F));
                out += char(0x80 | (u & 0x3F));
            }
        }
        out += '"';
    }

    // Kept UTF-8 goes out as it is; bytes that are not UTF-8 go through QString, which
    // replaces them.
    void string(const Utf8Text &text)
    {
        const QByteArray &bytes = text.utf8();
        if (!QByteArrayView(bytes).isValidUtf8())
            return string(text.toString());
        out += '"';
        for (const char c : bytes) {
            if (uchar(c) < 0x80)
                ascii(c);
            else
                out += c;
        }
        out += '"';
    }

    void ascii(char c)
    {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (uchar(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[uchar(c) >> 4];
                out += hex[uchar(c) & 15];
            } else {
                out += c;
            }
        }
    }

    Writer &field(const char *name, const QString &value, bool first = false)
    {
        key(name, first);
        string(value);
        return *this;
    }
    Writer &field(const char *name, const Utf8Text &value)
    {
        key(name, false);
        string(value);
        return *this;
    }
    Writer &field(const char *name, bool value)
    {
        key(name, false);
        out += value ? "true" : "false";
        return *this;
    }
    void key(const char *name, bool first)
    {
        if (!first)
            out += ',';
        out += '"';
        out += name;
        out += "\":";
    }

    // Top-level lists put one record a line; nested ones stay on their record's line.
    template <typename List, typename Each>
    void list(const char *name, const List &records, Each each, bool first = false, bool lines = false)
    {
        key(name, first);
        out += '[';
        bool firstRecord = true;
        for (const auto &record : records) {
            if (!firstRecord)
                out += ',';
            if (lines)
                out += '\n';
            firstRecord = false;
            out += '{';
            each(*record);
            out += '}';
        }
        if (lines && !records.isEmpty())
            out += '\n';
        out += ']';
    }
};

// The header lines an M3U entry's stream is requested with, as the app opens it with its
// default agent. An Xtream record's address is made when it plays: it gets none here.
void requestHeaders(Writer &w, const Utf8Text &url, const StreamHeadersPtr &headers)
{
    if (url.isEmpty())
        return;
    const MediaItem media = StreamMedia::of(QString(), headers, AppConstants::USER_AGENT_DEFAULT);
    w.key("headers", false);
    w.out += '{';
    for (auto it = media.httpHeaders.cbegin(); it != media.httpHeaders.cend(); ++it) {
        if (it != media.httpHeaders.cbegin())
            w.out += ',';
        w.string(it.key());
        w.out += ':';
        w.string(it.value());
    }
    w.out += '}';
}

void category(Writer &w, const CategoryModel &c)
{
    w.field("id", c.id, true).field("title", c.title);
}

void content(Writer &w, const ContentModel &c)
{
    w.field("id", c.id, true)
        .field("categoryId", c.categoryId)
        .field("title", c.title)
        .field("icon", c.icon)
        .field("m3uUrl", c.m3uUrl)
        .field("rating", c.rating)
        .field("added", QString::number(c.added))
        .field("extension", c.extension)
        .field("trailer", c.trailer);
    requestHeaders(w, c.m3uUrl, c.streamHeaders);
    // Only series read from an M3U playlist carry their seasons and episodes.
    if (c.seasons) {
        w.list("seasons", *c.seasons,
               [&w](const SeasonModel &s) { w.field("title", s.title, true).field("seasonNumber", s.seasonNumber); });
    }
    if (c.episods) {
        w.list("episods", *c.episods, [&w](const EpisodModel &e) {
            w.field("id", e.id, true)
                .field("seriesId", e.seriesId)
                .field("title", e.title)
                .field("season", e.season)
                .field("m3uUrl", e.m3uUrl)
                .field("icon", e.icon);
            requestHeaders(w, e.m3uUrl, e.streamHeaders);
        });
    }
}

void channel(Writer &w, const ChannelModel &c)
{
    w.field("id", c.id, true)
        .field("categoryId", c.categoryId)
        .field("title", c.title)
        .field("icon", c.icon)
        .field("m3uUrl", c.m3uUrl)
        .field("tvArchive", c.tvArchive)
        .field("extension", c.extension);
    requestHeaders(w, c.m3uUrl, c.streamHeaders);
}

} // namespace

std::string CatalogueJsonWriter::write(const CatalogueLists &catalogue)
{
    Writer w;
    w.out.reserve(size_t(catalogue.movies.size() + catalogue.series.size() + catalogue.channels.size()) * 260 + 4096);
    w.out += '{';
    const auto categories = [&w](const CategoryModel &c) { category(w, c); };
    const auto contents = [&w](const ContentModel &c) { content(w, c); };
    w.list("movie_categories", catalogue.movieCategories, categories, true, true);
    w.list("series_categories", catalogue.seriesCategories, categories, false, true);
    w.list("channel_categories", catalogue.channelCategories, categories, false, true);
    w.list("movies", catalogue.movies, contents, false, true);
    w.list("series", catalogue.series, contents, false, true);
    w.list(
        "channels", catalogue.channels, [&w](const ChannelModel &c) { channel(w, c); }, false, true);
    w.out += "}\n";
    return std::move(w.out);
}
