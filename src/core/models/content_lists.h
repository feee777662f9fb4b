#pragma once

#include "models/category_model.h"
#include "models/content_model.h"

#include <QFuture>
#include <QList>
#include <QSet>
#include <QStringList>

#include <array>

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
// category or search text then only filters. prefetch sorts every mode on a worker
// thread (it reads titles, stamps and ratings, which never change after loading), so
// that a later sort change finds its order ready; a mode asked before the worker is
// done is sorted at once. UI thread only.
class SortedItems {
public:
    using Orders = std::array<QList<ContentModelPtr>, kSortCount>;

    void prefetch(const QList<ContentModelPtr> &items);
    const QList<ContentModelPtr> &of(const QList<ContentModelPtr> &items, Sort sort);

private:
    void reset(const QList<ContentModelPtr> &items);

    QList<ContentModelPtr> m_source; // held, so an equal address is the same catalogue
    Orders m_sorted;
    std::array<bool, kSortCount> m_done{};
    QFuture<Orders> m_prefetched; // for m_source
};

// With sorted, the sort comes from its cache.
Lists compute(const Input &input, SortedItems *sorted = nullptr);

// The id of the item resumed last, from the first entry of the kind's continue-watching
// list: "ID-..." for movies, "SERIES:EPISODE-..." for episodes (the series). "" when none.
QString topContinueId(const QStringList &continueEntries, bool series);

} // namespace ContentLists
