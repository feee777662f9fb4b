/*
 * Supplies the multiple choice list with the categories of one kind and the ids already hidden,
 * and stores the choice on "OK". Both lists are read once, while the base is constructed; after
 * that the base handles ticking and closing, and comes back here only through accept().
 */
#include "ui/settings/lock_category_list_widget.h"

#include "blocs/content_bloc.h"
#include "records/virtual_categories.h"
#include "runtime/service_registry.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/shell/my_app.h"

namespace {

// Any kind other than movie or series gets the channel categories. Virtual categories are left
// out, so the user cannot tick them here.
QList<MultiChoiceList::Row> providedCategories(MyApp &app, ContentsType kind)
{
    const ContentState &state = app.contentBloc()->state();
    const QList<CategoryModelPtr> &categories = kind == ContentsType::movie    ? state.movieCategories
                                                : kind == ContentsType::series ? state.seriesCategories
                                                                               : state.channelCategories;
    QList<MultiChoiceList::Row> rows;
    for (const CategoryModelPtr &category : categories)
        if (!VirtualCategories::isVirtual(category->id))
            rows.append({category->id, category->title});
    return rows;
}

// Without a playlist box (no playlist selected) nothing is hidden.
QStringList hiddenIds(MyApp &app, ContentsType kind)
{
    const auto &storage = app.services().get<StorageRepository>();
    return storage.hasPlaylistBox() ? storage.getLockedCategories(kind) : QStringList();
}

} // namespace

// The base is built before m_app and m_kind, so the helpers take the constructor's arguments, not
// the members.
LockCategoryListWidget::LockCategoryListWidget(MyApp &app, ContentsType kind, QObject *parent)
    : MultiChoiceList(app.strings(), providedCategories(app, kind), hiddenIds(app, kind), parent), m_app(app),
      m_kind(kind)
{
}

DialogHost::PanelFrame LockCategoryListWidget::frame(const AppStrings &strings)
{
    return {strings.text(QStringLiteral("select_categories_you_want_to_hide")), QSize(600, 530),
            QStringLiteral("settings/MultiChoiceListView.qml")};
}

// The ids are joined in ticking order, such as "7,3". An id that names no row of the loaded
// catalogue stays in the list and is saved again, unless the middle button cleared it.
void LockCategoryListWidget::accept(const QStringList &chosenIds)
{
    auto &storage = m_app.services().get<StorageRepository>();
    // No playlist box: there is no list of categories to hide from.
    if (storage.hasPlaylistBox())
        storage.saveStringData(StorageKeys::lockedKey(m_kind), chosenIds.join(QLatin1Char(',')));
}
