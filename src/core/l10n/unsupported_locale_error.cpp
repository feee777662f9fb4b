/*
 * Builds the whole message before the exception's base class is constructed, since runtime_error
 * takes its text just once. The text is stored as UTF-8, which message() relies on when it decodes
 * what().
 */
#include "l10n/unsupported_locale_error.h"

namespace {

std::string messageFor(const LocaleId &locale)
{
    const QString text =
        QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"") + locale.toString()
        + QStringLiteral("\". This is likely an issue with the localizations generation tool. Please file an "
                         "issue on GitHub with a reproducible sample app and the gen-l10n configuration that "
                         "was used.");
    return text.toStdString();
}

} // namespace

// The locale is shown in canonical form: "mo_MD" reads as "ro_MD".
UnsupportedLocaleError::UnsupportedLocaleError(const LocaleId &locale)
    : std::runtime_error(messageFor(locale.canonical()))
{
}
