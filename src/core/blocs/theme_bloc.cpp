/*
 * Loading publishes LOADING, settles which theme is current from the id kept in storage, and after
 * a 10 ms pause publishes the list and that id together as LOADED.
 */
#include "blocs/theme_bloc.h"

#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroTimer>
#include <algorithm>

using namespace std::chrono_literals;

ThemeBloc::ThemeBloc(StorageRepository &storage) : Bloc(ThemeState{}), m_storage(storage) {}

void ThemeBloc::loadThemes(const QList<ThemeModelPtr> &themes)
{
    dispatch(&ThemeBloc::onLoadThemes, LoadThemes{themes});
}

QCoro::Task<> ThemeBloc::onLoadThemes(LoadThemes event)
{
    emit(state().copyWith(ThemeProcessStatus::LOADING));
    // Without a first theme there is nothing to make current: the state stays LOADING.
    if (event.themes.isEmpty())
        co_return;
    QString currentId = m_storage.getCoreData(StorageKeys::themeCurrentId);
    const bool known = std::any_of(event.themes.cbegin(), event.themes.cend(),
                                   [&currentId](const ThemeModelPtr &t) { return t->id == currentId; });
    // An empty id, or one that names no theme in this list, gives way to the first theme, whose
    // existence the check above ensures. The fallback is not written back to storage.
    if (currentId.isEmpty() || !known)
        currentId = event.themes.first()->id;
    co_await QCoro::sleepFor(10ms);
    emit(state().copyWith(ThemeProcessStatus::LOADED,
                          {.themes = std::move(event.themes), .currentThemeId = std::move(currentId)}));
}
