/*
 * Works out which categories are shown, in which order and which one is selected, and how a drag
 * in that shortened list changes the full order. The order keeps hidden ids, so a category that is
 * shown again returns to its old place. Positions in the shown list therefore differ from those in
 * the order, and the two are matched by id.
 */
#include "models/category_selection.h"

#include "repositories/util_repository.h"

#include <QHash>

CategorySelection CategorySelection::arrange(const QList<CategoryModelPtr> &categories, const QStringList &storedOrder,
                                             const QSet<QString> &hiddenIds, int selectedIndex)
{
    CategorySelection shown;
    QStringList ids;
    ids.reserve(categories.size());
    for (const auto &category : categories)
        ids.append(category->id);
    QList<CategoryModelPtr> ordered = categories;
    if (storedOrder.isEmpty() || !UtilRepository::isEqualLists(storedOrder, ids)) {
        shown.order = ids;
    } else {
        QHash<QString, CategoryModelPtr> byId;
        for (const auto &category : categories)
            byId.insert(category->id, category);
        ordered.clear();
        // take removes what it returns, so an id met twice adds its category once.
        for (const QString &id : storedOrder)
            if (const auto found = byId.take(id))
                ordered.append(found);
        shown.order = storedOrder;
    }
    for (const auto &category : ordered)
        if (!hiddenIds.contains(category->id))
            shown.categories.append(category);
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
    // Both ends must lie at or after firstMovable, which pins the rows before it; nullopt means
    // there is nothing to store.
    if (from < firstMovable || to < firstMovable || from >= shown.size() || to >= shown.size() || from == to)
        return std::nullopt;
    // The order also holds the hidden categories: move by id.
    QStringList result = order;
    // With order a, h, b, c and h hidden, moving shown row 2 to row 1 becomes move(3, 2) and gives
    // a, h, c, b.
    result.move(result.indexOf(shown[from]->id), result.indexOf(shown[to]->id));
    return result;
}
