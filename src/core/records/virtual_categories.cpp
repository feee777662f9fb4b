/*
 * Puts the app's own categories ahead of the provider's and recognises them again later by
 * comparing ids with the header's four constants.
 */
#include "records/virtual_categories.h"

namespace VirtualCategories {

bool isVirtual(const QString &categoryId)
{
    return categoryId == all || categoryId == recent || categoryId == continueWatching || categoryId == favorites;
}

QList<CategoryModelPtr> withVirtualCategories(ContentsType kind, QList<CategoryModelPtr> provided)
{
    // Makes a new record on each call, so two lists never share a virtual category.
    const auto category = [](QLatin1String id, QLatin1String title) {
        return std::make_shared<CategoryModel>(CategoryModel{id, title});
    };
    QList<CategoryModelPtr> list;
    list.reserve(provided.size() + 3);
    // Only this first entry depends on the kind. Ten provided categories give a list of thirteen,
    // with the provider's first at index 3.
    if (kind == ContentsType::movie)
        list << category(continueWatching, QLatin1String("Resume to Watch"));
    else
        list << category(recent, QLatin1String("Recently Viewed"));
    list << category(all, QLatin1String("ALL")) << category(favorites, QLatin1String("Favorites"));
    list.append(std::move(provided));
    return list;
}

// The ids and the catalogue's keys differ, "recent" becoming "recently_viewed" for example, so an
// id cannot serve as a key itself.
QString labelKey(const QString &categoryId)
{
    if (categoryId == all)
        return QStringLiteral("all");
    if (categoryId == recent)
        return QStringLiteral("recently_viewed");
    if (categoryId == favorites)
        return QStringLiteral("favorite");
    if (categoryId == continueWatching)
        return QStringLiteral("resume_to_watch");
    return {};
}

} // namespace VirtualCategories
