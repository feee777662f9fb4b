#pragma once

#include "models/category_model.h"

#include <QList>
#include <QSet>
#include <QStringList>

// The categories a browser shows, for live channels, movies and series alike: the
// user's stored order when it holds exactly the catalogue's ids (else the provider's
// order), without the hidden ones, and the selected one: the given index, or "All"
// (index 1, index 0 when it is the only one) before any selection, or the first
// when the index is past the end.
struct CategorySelection {
    QStringList order; // category ids in display order, hidden ones included
    QList<CategoryModelPtr> categories;
    int index = -1; // -1 only when no category is left
    CategoryModelPtr current;

    static CategorySelection arrange(const QList<CategoryModelPtr> &categories, const QStringList &storedOrder,
                                     const QSet<QString> &hiddenIds, int selectedIndex);
};
