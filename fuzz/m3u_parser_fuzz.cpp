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

bool isCleanUrl(const QString &url)
{
    return !url.isEmpty() && !url.contains(u'\n') && !url.endsWith(u'\r') && !url.startsWith(u'#');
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
    const CatalogueLists catalogue = M3uParser::parse(playlist, marks);

    QSet<QString> ids;
    qsizetype entries = 0;
    const auto entry = [&](const QString &id, const QString &url) {
        require(id.size() == 16 && isCleanUrl(url));
        ids.insert(id);
        ++entries;
    };
    for (const ContentModelPtr &movie : catalogue.movies)
        entry(movie->id, movie->m3uUrl);
    for (const ChannelModelPtr &channel : catalogue.channels)
        entry(channel->id, channel->m3uUrl);
    for (const ContentModelPtr &series : catalogue.series) {
        require(series->seasons && !series->seasons->isEmpty() && series->episods && !series->episods->isEmpty());
        for (const EpisodModelPtr &episode : *series->episods) {
            require(episode->seriesId == series->id);
            entry(episode->id, episode->m3uUrl);
        }
    }
    require(ids.size() == entries);
    requireVirtualCategoriesFirst(catalogue.movieCategories, "continue-watching");
    requireVirtualCategoriesFirst(catalogue.seriesCategories, "recent");
    requireVirtualCategoriesFirst(catalogue.channelCategories, "recent");
    return 0;
}
