/*
 * Offers the supported languages as single-choice rows and passes the accepted code to the
 * localization bloc.
 */
#include "ui/settings/setting_language_widget.h"

#include "blocs/localization_bloc.h"
#include "l10n/app_localizations.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

namespace {

QList<SingleChoiceList::Row> languageRows()
{
    QList<SingleChoiceList::Row> rows;
    for (const SupportedLanguage &language : AppLocalizations::supportedLanguages())
        rows.append({language.name, language.code});
    return rows;
}

} // namespace

// A stored code that no row has gives -1: nothing is checked and the base puts the highlight on
// row 0. The callback holds localization by reference, so it must outlive this dialog.
SettingLanguageWidget::SettingLanguageWidget(const StorageRepository &storage, LocalizationBloc &localization,
                                             QObject *parent)
    : SingleChoiceList(
        languageRows(), rowOf(languageRows(), storage.getCoreData(StorageKeys::languageCode), Qt::CaseInsensitive),
        rowOf(languageRows(), storage.getCoreData(StorageKeys::languageCode), Qt::CaseInsensitive),
        [&localization](const QString &code) { localization.selectLanguage(code); }, parent)
{
}
