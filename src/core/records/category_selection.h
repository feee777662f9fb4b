#pragma once

#include "records/category_model.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

// The categories a browser shows, for live channels, movies and series alike: in the
// user's stored order (categories the provider added since follow in the provider's
// order; ones it removed drop out of the order), without the hidden ones, and the
// selected one: the given index, or "All" (index 1, index 0 when it is the only one)
// before any selection, or the first when the index is past the end.
struct CategorySelection {
    QStringList order; // category ids in display order, hidden ones included; what a move stores
    QList<CategoryModelPtr> categories;
    int categoryIndex = -1; // -1 only when no category is left
    CategoryModelPtr current;

    // The order after the shown category at from is dropped on the one at to (both at
    // firstMovable or later): it takes to's place, hidden ones keep theirs. nullopt when
    // the move is not allowed.
    static std::optional<QStringList> moved(const QStringList &order, const QList<CategoryModelPtr> &shown, int from,
                                            int to, int firstMovable);

    static CategorySelection arrange(const QList<CategoryModelPtr> &categories, const QStringList &storedOrder,
                                     const QSet<QString> &hiddenIds, int selectedIndex);
};
