#pragma once

#include "records/virtual_categories.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// How many items each category row shows beside its title, by category id: a
// provider category counts its own items; the virtual ones count all items, the
// watched ones, the liked ones and (for items with a progress) the started ones.
// For channels, movies and series alike. A provider category's count depends on
// the catalogue alone, so it is kept until the list of items is another one; the
// virtual ones follow the personal flags and are counted on every update.
template <typename Item> class CategoryCounts {
public:
    const QHash<QString, int> &update(const QList<std::shared_ptr<Item>> &items)
    {
        // The counted list is held, so its storage cannot come back as another list's.
        if (items.constData() != m_counted.constData() || items.size() != m_counted.size()) {
            // Catalogues come grouped by category: one hash lookup a run, not an item.
            m_byCategory.clear();
            const QString *runId = nullptr;
            int run = 0;
            for (const auto &item : items) {
                if (runId && item->categoryId == *runId) {
                    ++run;
                    continue;
                }
                if (runId)
                    m_byCategory[*runId] += run;
                runId = &item->categoryId;
                run = 1;
            }
            if (runId)
                m_byCategory[*runId] += run;
            m_counted = items;
        }
        int watched = 0;
        int liked = 0;
        int started = 0;
        for (const auto &item : items) {
            watched += item->watched ? 1 : 0;
            liked += item->liked ? 1 : 0;
            if constexpr (requires { item->progress; })
                started += item->progress > 0 ? 1 : 0;
        }
        m_counts = m_byCategory;
        m_counts.insert(VirtualCategories::all, int(items.size()));
        m_counts.insert(VirtualCategories::recent, watched);
        m_counts.insert(VirtualCategories::favorites, liked);
        m_counts.insert(VirtualCategories::continueWatching, started);
        return m_counts;
    }

private:
    QList<std::shared_ptr<Item>> m_counted;
    QHash<QString, int> m_byCategory;
    QHash<QString, int> m_counts;
};
