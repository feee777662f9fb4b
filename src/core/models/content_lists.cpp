/*
 * Derives what a movie or series browser shows: compute arranges the categories, takes the items
 * in sorted order, filters them by category and search, then may lift one item to the front.
 * Sorting comes before filtering so that SortedItems can keep whole-catalogue orders and reuse
 * them for each category and search text. Its cache is filled either by a worker started in
 * prefetch or on demand in of, and is dropped when another item list comes in.
 */
#include "models/content_lists.h"

#include "models/category_selection.h"
#include "models/virtual_categories.h"
#include "storage/personal_lists.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace ContentLists {

namespace {

// The virtual ids are tested first because they select by an item's state, while categoryId names
// its provider category; one item can thus belong to several categories.
bool inCategory(const ContentModel &item, const CategoryModel &category)
{
    if (category.id == VirtualCategories::all)
        return true;
    if (category.id == VirtualCategories::continueWatching)
        return item.progress > 0;
    if (category.id == VirtualCategories::favorites)
        return item.liked;
    if (category.id == VirtualCategories::recent)
        return item.watched;
    return item.categoryId == category.id;
}

// Each key is read once per item into a plain array; the sort moves indexes only.
template <typename Key, typename Before>
QList<ContentModelPtr> sortedBy(const QList<ContentModelPtr> &items, Key (*keyOf)(const ContentModel &), Before before)
{
    std::vector<std::pair<Key, int>> keyed;
    keyed.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        keyed.emplace_back(keyOf(*items[i]), int(i));
    // Stable, so items with equal keys keep their catalogue order, in descending modes too.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&before](const auto &a, const auto &b) { return before(a.first, b.first); });
    QList<ContentModelPtr> sorted;
    sorted.reserve(items.size());
    for (const auto &[key, index] : keyed)
        sorted.append(items[index]);
    return sorted;
}

qlonglong addedOf(const ContentModel &item)
{
    // An unparsable stamp counts as 0.
    return item.added.toLongLong();
}

double ratingOf(const ContentModel &item)
{
    // Text that is not a number gives 0, which puts such items after the positive ratings in the
    // descending sort.
    return item.rating.toDouble();
}

// A title's order key without copying it: its first four characters in lower case
// packed into a number decide most comparisons; ties compare the whole titles.
struct TitleKey {
    quint64 prefix = 0;
    // Points into the item, so a key must not outlive the list it was made from.
    const QString *title = nullptr;

    bool operator<(const TitleKey &other) const
    {
        if (prefix != other.prefix)
            return prefix < other.prefix;
        return QString::compare(*title, *other.title, Qt::CaseInsensitive) < 0;
    }
    bool operator>(const TitleKey &other) const { return other < *this; }
};

TitleKey titleKeyOf(const ContentModel &item)
{
    TitleKey key{0, &item.title};
    // Four UTF-16 units of 16 bits fill the 64 bits, the first one highest: "Abc" packs to
    // 0x0061006200630000. Missing characters count as 0, so a shorter title comes before a longer
    // one it begins.
    for (qsizetype i = 0; i < 4; ++i)
        key.prefix = (key.prefix << 16) | (i < item.title.size() ? item.title[i].toLower().unicode() : 0);
    return key;
}

QList<ContentModelPtr> sortedCopy(const QList<ContentModelPtr> &items, Sort sort)
{
    switch (sort) {
    case Sort::Number:
        // Catalogue order needs no sort; the same list is returned, sharing its data.
        break;
    case Sort::Added:
        return sortedBy(items, addedOf, std::greater<>());
    case Sort::Rating:
        return sortedBy(items, ratingOf, std::greater<>());
    case Sort::AToZ:
        return sortedBy(items, titleKeyOf, std::less<>());
    case Sort::ZToA:
        return sortedBy(items, titleKeyOf, std::greater<>());
    }
    return items;
}

} // namespace

void SortedItems::reset(const QList<ContentModelPtr> &items)
{
    m_source = items;
    // Dropping the future does not stop a running worker; its result is merely never collected.
    m_prefetched = {};
    for (int mode = 0; mode < kSortCount; ++mode) {
        m_sorted[mode].clear();
        m_done[mode] = false;
    }
}

void SortedItems::prefetch(const QList<ContentModelPtr> &items)
{
    reset(items);
    // The list is captured by value, so the worker keeps the items alive even if the catalogue is
    // replaced meanwhile. It writes only to its own Orders, and the members are touched on the
    // calling thread alone.
    m_prefetched = QtConcurrent::run([items] {
        Orders orders;
        for (int mode = 0; mode < kSortCount; ++mode)
            orders[mode] = sortedCopy(items, Sort(mode));
        return orders;
    });
}

const QList<ContentModelPtr> &SortedItems::of(const QList<ContentModelPtr> &items, Sort sort)
{
    // Comparing address and size avoids comparing items. m_source shares the data, so the address
    // can't be reused by another list while it is held.
    if (items.constData() != m_source.constData() || items.size() != m_source.size())
        reset(items);
    if (m_prefetched.isValid() && m_prefetched.isFinished()) {
        Orders orders = m_prefetched.takeResult();
        m_prefetched = {};
        for (int mode = 0; mode < kSortCount; ++mode) {
            // Modes already sorted on demand are left alone, so a reference handed out earlier
            // keeps its contents until the next reset.
            if (!m_done[mode]) {
                m_sorted[mode] = std::move(orders[mode]);
                m_done[mode] = true;
            }
        }
    }
    const int mode = int(sort);
    if (!m_done[mode]) {
        m_sorted[mode] = sortedCopy(items, sort);
        m_done[mode] = true;
    }
    return m_sorted[mode];
}

Lists compute(const Input &input, SortedItems *sorted)
{
    Lists lists;
    CategorySelection shown =
        CategorySelection::arrange(input.categories, input.storedOrder, input.hiddenIds, input.categoryIndex);
    lists.order = std::move(shown.order);
    lists.categories = std::move(shown.categories);
    lists.categoryIndex = shown.index;
    lists.current = std::move(shown.current);
    // With every category hidden there is no current one, and the result has just the order.
    if (!lists.current)
        return lists;
    const QList<ContentModelPtr> ordered =
        sorted ? sorted->of(input.items, input.sort) : sortedCopy(input.items, input.sort);
    const CategoryModel &category = *lists.current;
    // Nothing to filter out: the list is shared instead of being built item by item.
    if (category.id == VirtualCategories::all && input.searchText.isEmpty()) {
        lists.items = ordered;
    } else {
        for (const auto &item : ordered)
            if (inCategory(*item, category)
                && (input.searchText.isEmpty() || item->title.contains(input.searchText, Qt::CaseInsensitive)))
                lists.items.append(item);
    }
    const bool resumable =
        category.id == VirtualCategories::continueWatching || category.id == VirtualCategories::recent;
    if (resumable && !input.topContinueId.isEmpty()) {
        const auto top = std::find_if(lists.items.begin(), lists.items.end(), [&input](const ContentModelPtr &item) {
            return item->id == input.topContinueId;
        });
        // Moves the found item to the front and shifts those before it by one: A, B, C with C on
        // top becomes C, A, B. Done after sorting, so it overrides the sort mode; an item the
        // search removed is not brought back.
        if (top != lists.items.end())
            std::rotate(lists.items.begin(), top, top + 1);
    }
    return lists;
}

QString topContinueId(const QStringList &continueEntries, bool series)
{
    if (continueEntries.isEmpty())
        return {};
    const QString item = PersonalLists::idOf(continueEntries.first());
    // An episode's id holds the series before the colon: "12:3" gives "12".
    return series ? item.section(u':', 0, 0) : item;
}

} // namespace ContentLists
