#pragma once

#include "ui/settings/single_choice_list.h"

class LocalizationBloc;
class StorageRepository;

// The interface language: the 25 languages of the string catalogue in its order,
// the stored code checked (ignoring case); "OK" hands the checked code to the
// language state, which stores it and switches the whole app.
class SettingLanguageWidget : public SingleChoiceList {
public:
    SettingLanguageWidget(const StorageRepository &storage, LocalizationBloc &localization, QObject *parent = nullptr);
};
