#pragma once

#include "records/category_model.h"
#include "records/category_selection.h"
#include "records/channel_model.h"

#include <QList>
#include <QSet>
#include <QStringList>

// The live TV screen's view of the catalogue: its categories in the user's order
// without the hidden ones, the current category, and that category's channels
// filtered by the search and sorted. Pure: the screen recomputes it whenever a
// selection, the search or the catalogue changes.
namespace LiveChannelLists {

enum class Sort { Default, AToZ, ZToA };

// "a-z", "z-a"; anything else (and "") is the provider's order.
Sort sortNamed(const QString &stored);

struct Input {
    QList<CategoryModelPtr> categories; // the catalogue's, "recent", "all", "favorites" first
    QList<ChannelModelPtr> channels;
    QStringList storedOrder; // the user's category order; used when it holds exactly these ids
    QSet<QString> hiddenIds;
    QStringList historyIds; // watched channels, most recent first
    int categoryIndex = -1; // the selection; -1 none
    QString searchText;
    Sort sort = Sort::Default;
};

// The categories as the browsers share them, and this one's items.
struct Lists : CategorySelection {
    QList<ChannelModelPtr> channels;
};

Lists compute(const Input &input);

// The channels of one category before the search: "all" every one, "recent" the
// history in its order, "favorites" the liked ones, else the category's own.
QList<ChannelModelPtr> channelsOf(const CategoryModel &category, const QList<ChannelModelPtr> &channels,
                                  const QStringList &historyIds);

} // namespace LiveChannelLists
