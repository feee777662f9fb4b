#pragma once

#include "ui/dialogs/stored_choice_panel.h"

class AppStrings;

// How often the catalogue is fetched again: every time, every day (the default)
// or every 2 days, stored under "content-update-period".
class SettingAutomaticWidget : public StoredChoicePanel {
public:
    SettingAutomaticWidget(StorageRepository &storage, const AppStrings &strings, QObject *parent = nullptr);
};
