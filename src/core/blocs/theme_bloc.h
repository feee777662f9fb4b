#pragma once

#include "blocs/bloc.h"
#include "blocs/theme_state.h"

class StorageRepository;

struct LoadThemes {
    QList<ThemeModelPtr> themes;
};

// The colour themes and the current theme id. Create with std::make_shared; UI
// thread only. The storage repository outlives the bloc.
class ThemeBloc : public Bloc<ThemeState> {
public:
    explicit ThemeBloc(StorageRepository &storage);

    void loadThemes(const QList<ThemeModelPtr> &themes);

private:
    QCoro::Task<> onLoadThemes(LoadThemes event);

    StorageRepository &m_storage;
};
