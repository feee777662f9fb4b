#pragma once

#include "ui/settings/stored_choice_list.h"

class AppStrings;

// How often the catalogue is fetched again: every time, every day (the default)
// or every 2 days, stored under "content-update-period".
class SettingAutomaticWidget : public StoredChoiceList {
public:
    SettingAutomaticWidget(StorageRepository &storage, const AppStrings &strings, QObject *parent = nullptr);
};
