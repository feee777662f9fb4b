#pragma once

#include "l10n/locale_id.h"

#include <stdexcept>

// Thrown by AppLocalizations::lookupAppLocalizations for a locale whose
// language has no catalogue. what() is the full user-facing message (UTF-8).
class UnsupportedLocaleError : public std::runtime_error {
public:
    explicit UnsupportedLocaleError(const LocaleId &locale);

    const LocaleId &locale() const { return m_locale; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    LocaleId m_locale;
};
