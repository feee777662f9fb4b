#include "records/category_selection.h"

#include <QHash>

namespace {

// The user's order over today's categories: the stored ids that still exist, in their
// stored order, then the categories the stored order does not know yet in the provider's
// order. Ids of categories gone are left out, so the next order stored drops them.
QList<CategoryModelPtr> inUserOrder(const QList<CategoryModelPtr> &categories, const QStringList &storedOrder)
{
    QHash<QString, CategoryModelPtr> byId;
    for (const auto &category : categories)
        byId.insert(category->id, category);
    QList<CategoryModelPtr> ordered;
    ordered.reserve(byId.size());
    for (const QString &id : storedOrder)
        if (const auto found = byId.take(id))
            ordered.append(found);
    for (const auto &category : categories)
        if (const auto found = byId.take(category->id))
            ordered.append(found);
    return ordered;
}

} // namespace

CategorySelection CategorySelection::arrange(const QList<CategoryModelPtr> &categories, const QStringList &storedOrder,
                                             const QSet<QString> &hiddenIds, int selectedIndex)
{
    CategorySelection shown;
    const QList<CategoryModelPtr> ordered = storedOrder.isEmpty() ? categories : inUserOrder(categories, storedOrder);
    shown.order.reserve(ordered.size());
    for (const auto &category : ordered) {
        shown.order.append(category->id);
        if (!hiddenIds.contains(category->id))
            shown.categories.append(category);
    }
    if (shown.categories.isEmpty())
        return shown;
    if (selectedIndex == -1)
        shown.categoryIndex = shown.categories.size() >= 2 ? 1 : 0;
    else if (selectedIndex < 0 || selectedIndex >= shown.categories.size())
        shown.categoryIndex = 0;
    else
        shown.categoryIndex = selectedIndex;
    shown.current = shown.categories[shown.categoryIndex];
    return shown;
}

std::optional<QStringList> CategorySelection::moved(const QStringList &order, const QList<CategoryModelPtr> &shown,
                                                    int from, int to, int firstMovable)
{
    if (from < firstMovable || to < firstMovable || from >= shown.size() || to >= shown.size() || from == to)
        return std::nullopt;
    // The order also holds the hidden categories: move by id.
    QStringList result = order;
    result.move(result.indexOf(shown[from]->id), result.indexOf(shown[to]->id));
    return result;
}
