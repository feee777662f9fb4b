#pragma once

#include "l10n/locale_id.h"

#include <stdexcept>

// Thrown by AppLocalizations::lookupAppLocalizations for a locale whose
// language has no catalogue. what() is the full user-facing message (UTF-8).
class UnsupportedLocaleError : public std::runtime_error {
public:
    explicit UnsupportedLocaleError(const LocaleId &locale);

    QString message() const { return QString::fromUtf8(what()); }
};
