/*
 * Works out which channels the live screen lists. compute first has CategorySelection::arrange
 * settle the categories and the current one, then narrows the catalogue with channelsOf, filters
 * that by title and finally sorts it. Filtering before sorting means that only the channels that
 * stay are lower-cased and compared.
 */
#include "records/live_channel_lists.h"

#include "records/category_selection.h"
#include "records/virtual_categories.h"
#include "repositories/util_repository.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace LiveChannelLists {

namespace {

// Lower-cased once per channel, not once per comparison.
void sortByTitle(QList<ChannelModelPtr> &channels, bool descending)
{
    // The channels are moved out here, so the list holds null pointers until the last loop writes
    // them back.
    std::vector<std::pair<QString, ChannelModelPtr>> keyed;
    keyed.reserve(channels.size());
    for (auto &channel : channels)
        keyed.emplace_back(channel->title.toLower(), std::move(channel));
    // Descending swaps the operands instead of reversing the result, so channels with equal titles
    // keep their incoming order both ways.
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto &a, const auto &b) {
        return descending ? b.first < a.first : a.first < b.first;
    });
    for (qsizetype i = 0; i < channels.size(); ++i)
        channels[i] = std::move(keyed[size_t(i)].second);
}

} // namespace

Sort sortNamed(const QString &stored)
{
    if (stored == u"a-z")
        return Sort::AToZ;
    if (stored == u"z-a")
        return Sort::ZToA;
    return Sort::Default;
}

QList<ChannelModelPtr> channelsOf(const CategoryModel &category, const QList<ChannelModelPtr> &channels,
                                  const QStringList &historyIds)
{
    if (category.id == VirtualCategories::all)
        return channels;
    QList<ChannelModelPtr> kept;
    if (category.id == VirtualCategories::recent) {
        QHash<QString, ChannelModelPtr> firstWithId;
        // insert replaces an earlier entry, so walking backwards leaves the first channel of the
        // list when several share an id.
        for (auto it = channels.crbegin(); it != channels.crend(); ++it)
            firstWithId.insert((*it)->id, *it);
        // A watched id that no longer has a channel yields a null pointer and is skipped.
        for (const QString &id : historyIds)
            if (const auto found = firstWithId.value(id))
                kept.append(found);
        return kept;
    }
    const bool favorites = category.id == VirtualCategories::favorites;
    for (const auto &channel : channels)
        if (favorites ? channel->liked : channel->categoryId == category.id)
            kept.append(channel);
    return kept;
}

Lists compute(const Input &input)
{
    Lists lists{CategorySelection::arrange(input.categories, input.storedOrder, input.hiddenIds, input.categoryIndex)};
    // Without a current category there is nothing to dereference below; channels stays empty.
    if (!lists.current)
        return lists;
    if (input.channels.isEmpty())
        return lists;
    lists.channels = channelsOf(*lists.current, input.channels, input.historyIds);
    if (!input.searchText.isEmpty()) {
        // Kept into a new list: removing from a shared one would copy all of it first.
        QList<ChannelModelPtr> found;
        for (const auto &channel : std::as_const(lists.channels))
            if (channel->title.contains(input.searchText, Qt::CaseInsensitive))
                found.append(channel);
        lists.channels = std::move(found);
    }
    // Recent channels keep the order of the history, whatever sort is chosen.
    if (lists.current->id != VirtualCategories::recent && input.sort != Sort::Default)
        sortByTitle(lists.channels, input.sort == Sort::ZToA);
    return lists;
}

} // namespace LiveChannelLists
