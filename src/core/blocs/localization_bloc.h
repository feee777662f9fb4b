#pragma once

#include "blocs/bloc.h"
#include "blocs/localization_state.h"

class StorageRepository;

struct SelectLanguage {
    QString code;
};

// The interface language chosen in the settings; stored for the next start.
// Create with std::make_shared; UI thread only. The store outlives the bloc.
class LocalizationBloc : public Bloc<LocalizationState> {
public:
    explicit LocalizationBloc(StorageRepository &storage);

    void selectLanguage(const QString &code);

private:
    QCoro::Task<> onSelectLanguage(SelectLanguage event);

    StorageRepository &m_storage;
};

// The language at start: the stored "language-code", else the system locale's
// language (deprecated codes replaced) when it has a catalogue, else "en"; a
// decided code is stored.
QString decideStartLanguage(StorageRepository &storage, const QString &systemLocaleName);
