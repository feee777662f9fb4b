/*
 * Stores the interface language and settles which one to use at start. A choice in the settings
 * goes through the bloc, which saves the code and then reports it in its state.
 * decideStartLanguage works on the same storage key without the bloc, so a saved choice wins at
 * the next start.
 */
#include "blocs/localization_bloc.h"

#include "l10n/app_localizations.h"
#include "l10n/locale_id.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

LocalizationBloc::LocalizationBloc(StorageRepository &storage) : Bloc(LocalizationState{}), m_storage(storage) {}

void LocalizationBloc::selectLanguage(const QString &code)
{
    dispatch(&LocalizationBloc::onSelectLanguage, SelectLanguage{code});
}

QCoro::Task<> LocalizationBloc::onSelectLanguage(SelectLanguage event)
{
    const QString code = event.code.toLower();
    emit(state().copyWith(LocalizationProcessStatus::SELECT));
    // Saved before SELECTED is emitted, so whoever reacts to that status can already read the new
    // code from the store.
    m_storage.saveCoreData(StorageKeys::languageCode, code);
    emit(state().copyWith(LocalizationProcessStatus::SELECTED, {.selectedCode = code}));
    co_return;
}

QString decideStartLanguage(StorageRepository &storage, const QString &systemLocaleName)
{
    const QString stored = storage.getCoreData(StorageKeys::languageCode);
    // A stored code is returned as it is, without a look at the supported languages.
    if (!stored.isEmpty())
        return stored;
    const QString language = LocaleId::canonicalLanguageCode(LocaleId::parse(systemLocaleName).language);
    QString code = QStringLiteral("en");
    for (const SupportedLanguage &supported : AppLocalizations::supportedLanguages()) {
        if (supported.code == language) {
            code = language;
            break;
        }
    }
    // The fallback "en" is stored too, so a later change of the system language has no effect
    // while the entry stays.
    storage.saveCoreData(StorageKeys::languageCode, code);
    return code;
}
