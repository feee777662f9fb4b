#pragma once

#include "l10n/locale_id.h"
#include "l10n/string_catalogue_file.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// One entry of the language list: the code stored under "language-code" and
// listed, the name shown for it (in its own language, whatever the current
// catalogue), and the locale it stands for ("pt" is Portugal, "pt_BR" Brazil).
struct SupportedLanguage {
    QString code;
    QString name;
    LocaleId locale;
};

// The string catalogue of one interface language, addressed by key.
//
// Every catalogue is data: l10n/data/<code>.json, embedded as :/l10n/<code>.json.
// English holds every key; another catalogue's missing or empty text falls back
// to English, and "pt_BR" to "pt" first. Texts are returned as stored
// (update_descr keeps its "@version" token for the caller to replace).
//
// Catalogues are created on first lookup, parse their file once and live until
// the process ends; references stay valid. Not thread-safe: UI thread only.
class AppLocalizations {
public:
    AppLocalizations(const AppLocalizations &) = delete;
    AppLocalizations &operator=(const AppLocalizations &) = delete;

    // "ar", "pt", "pt_BR", ...
    QString localeName() const { return m_localeName; }

    // The text of a key. A key outside the key table gives the key itself, so
    // a typo shows up on screen instead of an empty label.
    QString text(const QString &key) const;

    // Every key, in key table order.
    static const QStringList &keys();

    // The catalogue for a locale: "pt" with country "BR" is Brazilian
    // Portuguese; otherwise the canonical language code alone decides.
    // Throws UnsupportedLocaleError when no catalogue has that language.
    static const AppLocalizations &lookupAppLocalizations(const LocaleId &locale);

    // True when the locale's canonical language code has a catalogue; the
    // country plays no part.
    static bool isSupported(const LocaleId &locale);

    // The 25 entries of the language list, in the order it shows them.
    static const QList<SupportedLanguage> &supportedLanguages();

    // Builds a catalogue from a data file. Without a fallback the file defines
    // the keys (English); with one, the file's non-empty texts replace the
    // fallback's for keys it has and everything else is inherited. The
    // fallback is only read here, not kept.
    static std::unique_ptr<const AppLocalizations> create(const QString &localeName, const StringCatalogueFile &file,
                                                          const AppLocalizations *fallback);

private:
    AppLocalizations() = default;
    static const AppLocalizations &catalogue(const QString &code);

    QString m_localeName;
    QStringList m_keys;
    QHash<QString, QString> m_texts;
};
