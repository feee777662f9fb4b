#pragma once

#include "ui/settings/stored_choice_list.h"

class AppStrings;

// The clock format, 12-hour (the default) or 24-hour, stored under "time-format";
// every time shown reads it when it is next drawn.
class SettingTimeWidget : public StoredChoiceList {
public:
    SettingTimeWidget(StorageRepository &storage, const AppStrings &strings, QObject *parent = nullptr);
};
