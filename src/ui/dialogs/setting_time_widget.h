#pragma once

#include "ui/dialogs/stored_choice_panel.h"

class AppStrings;

// The clock format, 12-hour (the default) or 24-hour, stored under "time-format";
// every time shown reads it when it is next drawn.
class SettingTimeWidget : public StoredChoicePanel {
public:
    SettingTimeWidget(StorageRepository &storage, const AppStrings &strings, QObject *parent = nullptr);
};
