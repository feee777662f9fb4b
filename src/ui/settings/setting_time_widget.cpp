/*
 * Sets up a stored two-row choice between the 12-hour and 24-hour clock.
 */
#include "ui/settings/setting_time_widget.h"

#include "storage/storage_keys.h"
#include "ui/shell/app_strings.h"

// The fallback index 1 below points at the 24-hour row, so the order of the two rows matters.
SettingTimeWidget::SettingTimeWidget(StorageRepository &storage, const AppStrings &strings, QObject *parent)
    : StoredChoiceList(storage, StorageKeys::timeFormat, QStringLiteral("12-hour"),
                       {{strings.text(QStringLiteral("hour_format_12")), QStringLiteral("12-hour")},
                        {strings.text(QStringLiteral("hour_format_24")), QStringLiteral("24-hour")}},
                       // Any value that is not 12-hour reads as 24-hour.
                       1, parent)
{
}
