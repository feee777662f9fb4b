/*
 * Sets up the stored choice list with its key, its default "1" and pairs of title and stored text.
 * Titles are looked up during construction, in the language current at that moment.
 */
#include "ui/settings/setting_automatic_widget.h"

#include "storage/storage_keys.h"
#include "ui/shell/app_strings.h"

SettingAutomaticWidget::SettingAutomaticWidget(StorageRepository &storage, const AppStrings &strings, QObject *parent)
    : StoredChoiceList(storage, StorageKeys::contentUpdatePeriod, QStringLiteral("1"),
                       {{strings.text(QStringLiteral("auto_update_everytime")), QStringLiteral("0")},
                        {strings.text(QStringLiteral("auto_update_everyday")), QStringLiteral("1")},
                        {strings.text(QStringLiteral("auto_update_2day")), QStringLiteral("2")}},
                       0, parent)
{
}
