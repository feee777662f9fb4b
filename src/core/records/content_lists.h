#pragma once

#include "records/category_model.h"
#include "records/category_selection.h"
#include "records/content_model.h"

#include <QFuture>
#include <QList>
#include <QSet>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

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
    QString topContinueId;  // the item resumed last: first in "Resume to Watch"
    QStringList historyIds; // the watch history, most recent first: the order of "Recently Viewed"
};

// The categories as the browsers share them, and this one's items.
struct Lists : CategorySelection {
    QList<ContentModelPtr> items;
};

// The catalogue in each sort mode's order, sorted once per catalogue and mode: a new
// category or search text then only filters. The titles are also kept side by side in
// one text, so that a search reads them in a row instead of record by record. prefetch
// makes all of it on a worker thread (titles, stamps and ratings never change after
// loading), so that a later sort change finds its order ready; what is asked before the
// worker is done is made at once. An order is kept as places (4 bytes an item) and made
// a list of records (16 bytes an item) when it is first shown; the newest-first order,
// which a browser opens in, is made on the worker too. UI thread only.
class SortedItems {
public:
    struct Order {
        std::vector<int> positions;   // each item's place in the catalogue
        QList<ContentModelPtr> items; // made from positions on first use
    };
    struct Titles {
        QString text;
        std::vector<qsizetype> starts; // one more than the titles: where each begins, then the end
    };
    struct Made {
        std::array<Order, kSortCount> orders;
        Titles titles;
    };

    void prefetch(const QList<ContentModelPtr> &items);
    const QList<ContentModelPtr> &of(const QList<ContentModelPtr> &items, Sort sort);
    // The items in the sort's order whose titles contain text, ignoring case.
    QList<ContentModelPtr> matching(const QList<ContentModelPtr> &items, Sort sort, const QString &text);

private:
    void reset(const QList<ContentModelPtr> &items);
    void adoptPrefetched();
    Order &order(const QList<ContentModelPtr> &items, Sort sort);

    QList<ContentModelPtr> m_source; // held, so an equal address is the same catalogue
    std::array<Order, kSortCount> m_orders;
    std::array<bool, kSortCount> m_done{};
    std::optional<Titles> m_titles;
    QFuture<Made> m_prefetched; // for m_source
};

// With sorted, the sort comes from its cache.
Lists compute(const Input &input, SortedItems *sorted = nullptr);

// The id of the item resumed last, from the first entry of the kind's continue-watching
// list: "ID-..." for movies, "SERIES:EPISODE-..." for episodes (the series). "" when none.
QString topContinueId(const QStringList &continueEntries, bool series);

} // namespace ContentLists
