/*
 * Works out what a browser shows: the arranged categories, the current one, and its items in
 * sorted, searched order. compute takes the sorted or matched list from SortedItems first, then
 * filters it by category, then adjusts the order for the recent and continue-watching categories.
 * SortedItems caches one order per sort mode plus the joined titles, all tied to the catalogue
 * held in m_source. Each lookup goes through order, which drops the cache when another catalogue
 * comes in and takes over a finished worker result before sorting anything itself.
 */
#include "records/content_lists.h"

#include "records/category_selection.h"
#include "records/virtual_categories.h"
#include "storage/personal_lists.h"

#include <QHash>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

namespace ContentLists {

namespace {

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
SortedItems::Order sortedBy(const QList<ContentModelPtr> &items, Key (*keyOf)(const ContentModel &), Before before)
{
    std::vector<std::pair<Key, int>> keyed;
    keyed.reserve(size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        keyed.emplace_back(keyOf(*items[i]), int(i));
    // Stable, so equal keys keep the catalogue's order. Descending modes pass std::greater rather
    // than reversing the result, which would turn the ties round as well.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&before](const auto &a, const auto &b) { return before(a.first, b.first); });
    SortedItems::Order sorted;
    sorted.positions.reserve(keyed.size());
    for (const auto &[key, index] : keyed)
        sorted.positions.push_back(index);
    return sorted;
}

qlonglong addedOf(const ContentModel &item)
{
    return item.added;
}

double ratingOf(const ContentModel &item)
{
    return item.rating.toDouble();
}

// A title's order key without copying it: its first four characters in lower case
// packed into a number decide most comparisons; ties compare the whole titles.
struct TitleKey {
    quint64 prefix = 0;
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
    // The key points into the record, so the items must stay alive while their keys are sorted.
    TitleKey key{0, &item.title};
    // Each character takes 16 bits, so four fill the 64: "Ab" gives 0x0061006200000000. The zero
    // padding puts a short title before a longer one that starts with it.
    for (qsizetype i = 0; i < 4; ++i)
        key.prefix = (key.prefix << 16) | (i < item.title.size() ? item.title[i].toLower().unicode() : 0);
    return key;
}

SortedItems::Order sortedCopy(const QList<ContentModelPtr> &items, Sort sort)
{
    switch (sort) {
    case Sort::Number:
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
    // The catalogue's own order is the identity 0, 1, 2 and so on. The record list can be shared
    // as it is, so fillItems has nothing left to do.
    SortedItems::Order provider{std::vector<int>(size_t(items.size())), items};
    std::iota(provider.positions.begin(), provider.positions.end(), 0);
    return provider;
}

// Copying a record's pointer touches its count, somewhere in the records: some 10 ms for
// 150,000 records in a sorted order.
void fillItems(SortedItems::Order &sorted, const QList<ContentModelPtr> &items)
{
    if (sorted.items.size() == qsizetype(sorted.positions.size()))
        return;
    sorted.items.reserve(qsizetype(sorted.positions.size()));
    for (const int position : sorted.positions)
        sorted.items.append(items[position]);
}

SortedItems::Titles titlesOf(const QList<ContentModelPtr> &items)
{
    SortedItems::Titles titles;
    titles.starts.reserve(size_t(items.size()) + 1);
    for (const auto &item : items) {
        // "Up" and "Heat" give the text "UpHeat" and the starts 0, 2, 6, so title i runs from
        // starts[i] to starts[i + 1] without a special case for the last.
        titles.starts.push_back(titles.text.size());
        titles.text += item->title;
    }
    titles.starts.push_back(titles.text.size());
    return titles;
}

// Most recently watched first, whatever the sort; an item the history does not hold
// (its write failed) goes last.
void inHistoryOrder(QList<ContentModelPtr> &items, const QStringList &historyIds)
{
    QHash<QString, qsizetype> place;
    // Runs backwards because insert replaces: for an id listed twice, the entry nearest the front
    // is written last and wins.
    for (qsizetype i = historyIds.size() - 1; i >= 0; --i)
        place.insert(historyIds[i], i);
    std::vector<std::pair<qsizetype, ContentModelPtr>> ranked;
    ranked.reserve(size_t(items.size()));
    // Unknown ids get the place after the last history entry, and the stable sort keeps them in
    // the order they came in.
    for (auto &item : items)
        ranked.emplace_back(place.value(item->id, historyIds.size()), std::move(item));
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = std::move(ranked[size_t(i)].second);
}

} // namespace

void SortedItems::reset(const QList<ContentModelPtr> &items)
{
    m_source = items;
    // Letting go of the future keeps a late result for the previous catalogue from being adopted
    // for this one.
    m_prefetched = {};
    m_titles.reset();
    for (int mode = 0; mode < kSortCount; ++mode) {
        m_orders[mode] = {};
        m_done[mode] = false;
    }
}

void SortedItems::prefetch(const QList<ContentModelPtr> &items)
{
    reset(items);
    // The lambda holds its own copy of the list, so a reset during the run does not pull the
    // records away from the worker.
    m_prefetched = QtConcurrent::run([items] {
        Made made;
        for (int mode = 0; mode < kSortCount; ++mode)
            made.orders[mode] = sortedCopy(items, Sort(mode));
        fillItems(made.orders[int(Sort::Added)], items); // the order a browser opens in
        made.titles = titlesOf(items);
        return made;
    });
}

void SortedItems::adoptPrefetched()
{
    if (!m_prefetched.isValid() || !m_prefetched.isFinished())
        return;
    Made made = m_prefetched.takeResult();
    m_prefetched = {};
    for (int mode = 0; mode < kSortCount; ++mode) {
        // An order already made on request stays, with the record list it may have been given; the
        // worker's copy of it is dropped.
        if (!m_done[mode]) {
            m_orders[mode] = std::move(made.orders[mode]);
            m_done[mode] = true;
        }
    }
    if (!m_titles)
        m_titles = std::move(made.titles);
}

SortedItems::Order &SortedItems::order(const QList<ContentModelPtr> &items, Sort sort)
{
    // Address and size are compared instead of the items. A list changed by its owner detaches
    // from the copy in m_source and so shows a new address.
    if (items.constData() != m_source.constData() || items.size() != m_source.size())
        reset(items);
    adoptPrefetched();
    const int mode = int(sort);
    if (!m_done[mode]) {
        m_orders[mode] = sortedCopy(items, sort);
        m_done[mode] = true;
    }
    return m_orders[mode];
}

const QList<ContentModelPtr> &SortedItems::of(const QList<ContentModelPtr> &items, Sort sort)
{
    Order &sorted = order(items, sort);
    fillItems(sorted, items);
    return sorted.items;
}

QList<ContentModelPtr> SortedItems::matching(const QList<ContentModelPtr> &items, Sort sort, const QString &text)
{
    const Order &sorted = order(items, sort);
    // Looked at after order, which may just have cleared the titles or adopted the worker's.
    if (!m_titles)
        m_titles = titlesOf(items);
    // The titles in a row first, then the order: the records themselves are not read.
    const QStringView all(m_titles->text);
    std::vector<char> found(size_t(items.size()));
    // Each title is searched within its own slice, so "ph" does not match across the border of
    // "Up" and "Heat".
    for (size_t i = 0; i < found.size(); ++i)
        found[i] = all.sliced(m_titles->starts[i], m_titles->starts[i + 1] - m_titles->starts[i])
                       .contains(text, Qt::CaseInsensitive);
    // Reserved: each copy of a kept record's pointer is what the search costs past the scan.
    QList<ContentModelPtr> kept;
    kept.reserve(qsizetype(std::count(found.begin(), found.end(), 1)));
    for (size_t k = 0; k < sorted.positions.size(); ++k)
        if (const int position = sorted.positions[k]; found[size_t(position)])
            kept.append(items[position]);
    return kept;
}

Lists compute(const Input &input, SortedItems *sorted)
{
    Lists lists{CategorySelection::arrange(input.categories, input.storedOrder, input.hiddenIds, input.categoryIndex)};
    if (!lists.current)
        return lists;
    SortedItems own;
    SortedItems &orders = sorted ? *sorted : own;
    const QList<ContentModelPtr> ordered = input.searchText.isEmpty()
                                               ? orders.of(input.items, input.sort)
                                               : orders.matching(input.items, input.sort, input.searchText);
    const CategoryModel &category = *lists.current;
    if (category.id == VirtualCategories::all) {
        lists.items = ordered;
    } else {
        for (const auto &item : ordered)
            if (inCategory(*item, category))
                lists.items.append(item);
    }
    if (category.id == VirtualCategories::recent) {
        inHistoryOrder(lists.items, input.historyIds);
    } else if (category.id == VirtualCategories::continueWatching && !input.topContinueId.isEmpty()) {
        const auto top = std::find_if(lists.items.begin(), lists.items.end(), [&input](const ContentModelPtr &item) {
            return item->id == input.topContinueId;
        });
        // Rotating moves the one item to the front and shifts those before it by a place: a, b,
        // top, c becomes top, a, b, c.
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
    // An episode id such as "12:34" is cut at the first colon to "12", the form compared with the
    // series' id.
    return series ? item.section(u':', 0, 0) : item;
}

} // namespace ContentLists
