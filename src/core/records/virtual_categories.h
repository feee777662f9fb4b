#pragma once

#include "records/category_model.h"
#include "records/contents_type.h"

#include <QLatin1String>
#include <QList>

// The categories that do not come from the provider. Their ids are the same for every
// kind; three of them stand before the provider's categories of a kind:
//
//   position  movies                                  series and live channels
//   0         "continue-watching", "Resume to Watch"  "recent", "Recently Viewed"
//   1         "all", "ALL"                            "all", "ALL"
//   2         "favorites", "Favorites"                "favorites", "Favorites"
//
// What each one shows is the screens' business.
namespace VirtualCategories {

inline constexpr QLatin1String all{"all"};
inline constexpr QLatin1String recent{"recent"};
inline constexpr QLatin1String continueWatching{"continue-watching"};
inline constexpr QLatin1String favorites{"favorites"};

// The string catalogue's key of a virtual category's label ("all" for "all"); "" for a
// provider's category, which is shown by its own title.
QString labelKey(const QString &categoryId);

// Whether the id is one of the four; the catalogue load never drops these.
bool isVirtual(const QString &categoryId);

// The three of the kind, new records, followed by provided.
QList<CategoryModelPtr> withVirtualCategories(ContentsType kind, QList<CategoryModelPtr> provided);

} // namespace VirtualCategories
