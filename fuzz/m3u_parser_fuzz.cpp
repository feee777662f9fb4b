// libFuzzer target: the M3U parser over arbitrary bytes. Besides crashes, hangs and
// sanitizer reports it traps on a broken promise of the parser's contract.
#include "repositories/m3u_parser.h"

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

// Trimmed, one line, and without the "|" part that names headers.
bool isCleanUrl(const QString &url)
{
    return !url.isEmpty() && !url.contains(u'\n') && !isBlank(url.front()) && !isBlank(url.back())
           && !url.startsWith(u'#') && !url.contains(u'|');
}

// Nothing that could end a request's header line early.
bool fitsARequest(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

bool areCleanHeaders(const StreamHeadersPtr &headers)
{
    if (!headers)
        return true;
    if (headers->userAgent.isEmpty() && headers->referrer.isEmpty() && headers->others.isEmpty())
        return false; // none is a null pointer
    bool clean = fitsARequest(headers->userAgent) && fitsARequest(headers->referrer);
    for (const auto &[name, value] : headers->others)
        clean = clean && !name.isEmpty() && !name.contains(u':') && !name.contains(u' ') && fitsARequest(name)
                && !value.isEmpty() && fitsARequest(value) && name.compare(u"Host", Qt::CaseInsensitive) != 0;
    return clean;
}

void requireVirtualCategoriesFirst(const QList<CategoryModelPtr> &categories, const char *first)
{
    if (categories.isEmpty())
        return;
    require(categories.size() > 3);
    require(categories[0]->id == QLatin1String(first) && categories[1]->id == u"all"
            && categories[2]->id == u"favorites");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView playlist(reinterpret_cast<const char *>(data), qsizetype(size));
    // Non-empty lists, so that the personal-key paths run too.
    CatalogueMarks marks;
    marks.episods.favorites = {QStringLiteral("A-0")};
    marks.movies.watched = {QStringLiteral("0")};
    // An address of its own, so that relative entries resolve too.
    static const QUrl address(QStringLiteral("http://playlists.example/lists/home.m3u?token=1"));
    const CatalogueLists catalogue = M3uParser::parse(playlist, marks, address);

    QSet<QString> ids;
    qsizetype entries = 0;
    const auto entry = [&](const QString &id, const Utf8Text &url, const StreamHeadersPtr &headers) {
        require(id.size() == 16 && isCleanUrl(url.toString()) && areCleanHeaders(headers));
        ids.insert(id);
        ++entries;
    };
    for (const ContentModelPtr &movie : catalogue.movies)
        entry(movie->id, movie->m3uUrl, movie->streamHeaders);
    for (const ChannelModelPtr &channel : catalogue.channels)
        entry(channel->id, channel->m3uUrl, channel->streamHeaders);
    for (const ContentModelPtr &series : catalogue.series) {
        require(series->seasons && !series->seasons->isEmpty() && series->episods && !series->episods->isEmpty());
        for (const EpisodModelPtr &episode : *series->episods) {
            require(episode->seriesId == series->id);
            entry(episode->id, episode->m3uUrl, episode->streamHeaders);
        }
    }
    require(ids.size() == entries);
    requireVirtualCategoriesFirst(catalogue.movieCategories, "continue-watching");
    requireVirtualCategoriesFirst(catalogue.seriesCategories, "recent");
    requireVirtualCategoriesFirst(catalogue.channelCategories, "recent");
    return 0;
}
