/*
 * Derives the live browser's categories, current category and channels from one Input. compute
 * orders the categories, hides some, settles the index, then narrows the current category's
 * channels by search and sorts what is left. channelsOf decides membership and can also fix the
 * order, as the recent category follows the history instead of the catalogue.
 */
#include "models/live_channel_lists.h"

#include "models/virtual_categories.h"
#include "repositories/util_repository.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace LiveChannelLists {

namespace {

// Returns the categories and writes their ids to order, both in the same sequence. A stored order
// that does not match the current ids is ignored as a whole, not merged.
QList<CategoryModelPtr> ordered(const QList<CategoryModelPtr> &categories, const QStringList &storedOrder,
                                QStringList *order)
{
    QStringList ids;
    ids.reserve(categories.size());
    for (const auto &category : categories)
        ids.append(category->id);
    if (storedOrder.isEmpty() || !UtilRepository::isEqualLists(storedOrder, ids)) {
        *order = ids;
        return categories;
    }
    QHash<QString, CategoryModelPtr> byId;
    for (const auto &category : categories)
        byId.insert(category->id, category);
    QList<CategoryModelPtr> result;
    result.reserve(categories.size());
    for (const QString &id : storedOrder)
        if (const auto found = byId.take(id))
            result.append(found);
    *order = storedOrder;
    return result;
}

// Lower-cased once per channel, not once per comparison.
void sortByTitle(QList<ChannelModelPtr> &channels, bool descending)
{
    std::vector<std::pair<QString, ChannelModelPtr>> keyed;
    keyed.reserve(channels.size());
    // The pointers are moved out of the list, leaving it with nulls until the last loop puts them
    // back. std::move itself only casts, so the title is still readable in the same call.
    for (auto &channel : channels)
        keyed.emplace_back(channel->title.toLower(), std::move(channel));
    // Descending swaps the operands instead of reversing the result, so equal titles keep their
    // incoming order both ways.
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
    // The match is exact, so "A-Z" or an empty setting also gives the default order.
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
        // Walks backwards because insert overwrites: when two channels share an id, the earlier
        // one is written last and wins.
        for (auto it = channels.crbegin(); it != channels.crend(); ++it)
            firstWithId.insert((*it)->id, *it);
        // The result follows historyIds, and ids that no channel has any more are skipped.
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
    Lists lists;
    const QList<CategoryModelPtr> all = ordered(input.categories, input.storedOrder, &lists.order);
    for (const auto &category : all)
        if (!input.hiddenIds.contains(category->id))
            lists.categories.append(category);
    if (lists.categories.isEmpty())
        return lists;
    // With three categories shown, -1 selects index 1, while 5 or -2 selects index 0.
    int index = input.categoryIndex;
    if (index == -1)
        index = lists.categories.size() >= 2 ? 1 : 0;
    else if (index < 0 || index >= lists.categories.size())
        index = 0;
    lists.categoryIndex = index;
    lists.current = lists.categories[index];
    // The category fields are already set here, so an empty catalogue still shows its categories.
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
    // Sorting by title would destroy the history order of the recent category. Coming after the
    // search, it handles just the matches.
    if (lists.current->id != VirtualCategories::recent && input.sort != Sort::Default)
        sortByTitle(lists.channels, input.sort == Sort::ZToA);
    return lists;
}

} // namespace LiveChannelLists
