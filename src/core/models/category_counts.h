#pragma once

#include "models/virtual_categories.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// How many items each category row shows beside its title, by category id: the
// virtual ones count all items, the watched ones, the liked ones and (for items
// with a progress) the started ones; a provider category counts its own items.
// One pass over the catalogue, for channels, movies and series alike.
namespace CategoryCounts {

template <typename Item> QHash<QString, int> of(const QList<std::shared_ptr<Item>> &items)
{
    QHash<QString, int> counts;
    int watched = 0;
    int liked = 0;
    int started = 0;
    for (const auto &item : items) {
        ++counts[item->categoryId];
        watched += item->watched ? 1 : 0;
        liked += item->liked ? 1 : 0;
        if constexpr (requires { item->progress; })
            started += item->progress > 0 ? 1 : 0;
    }
    counts.insert(VirtualCategories::all, int(items.size()));
    counts.insert(VirtualCategories::recent, watched);
    counts.insert(VirtualCategories::favorites, liked);
    counts.insert(VirtualCategories::continueWatching, started);
    return counts;
}

} // namespace CategoryCounts
