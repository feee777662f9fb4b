#pragma once

#include "models/category_model.h"
#include "models/content_model.h"

#include <QList>
#include <QSet>
#include <QStringList>

// The movies or series browser's view of the catalogue: its categories in the
// user's order without the hidden ones, the current category, and that category's
// items filtered by the search and sorted. Pure: the screen computes it again when
// a selection, the sort, the search or the catalogue changes.
namespace ContentLists {

// The sort modes in the order the sort dialog lists them.
enum class Sort { Added, Number, Rating, AToZ, ZToA };
inline constexpr int kSortCount = 5;

struct Input {
    QList<CategoryModelPtr> categories; // the virtual ones first
    QList<ContentModelPtr> items;
    QStringList storedOrder; // the user's category order; used when it holds exactly these ids
    QSet<QString> hiddenIds;
    int categoryIndex = -1; // the selection; -1 none
    QString searchText;
    Sort sort = Sort::Added;
    QString topContinueId; // the item resumed last: first in "Resume to Watch" and "Recently Viewed"
};

struct Lists {
    QStringList order; // category ids in display order, before hiding
    QList<CategoryModelPtr> categories;
    int categoryIndex = -1; // -1 only when no category is left
    CategoryModelPtr current;
    QList<ContentModelPtr> items;
};

// The catalogue in each sort mode's order, sorted once per catalogue and mode: a new
// category or search text then only filters. Keep one per screen; UI thread only.
class SortedItems {
public:
    const QList<ContentModelPtr> &of(const QList<ContentModelPtr> &items, Sort sort);

private:
    QList<ContentModelPtr> m_source; // held, so an equal address is the same catalogue
    QList<ContentModelPtr> m_sorted[kSortCount];
    bool m_done[kSortCount] = {};
};

// With sorted, the sort comes from its cache.
Lists compute(const Input &input, SortedItems *sorted = nullptr);

// The id of the item resumed last, from the first entry of the kind's continue-watching
// list: "ID-..." for movies, "SERIES:EPISODE-..." for episodes (the series). "" when none.
QString topContinueId(const QStringList &continueEntries, bool series);

} // namespace ContentLists
