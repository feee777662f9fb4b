/*
 * Builds the interface's string catalogues on demand and keeps them in one map by code. A lookup
 * first canonicalises the locale's language, then picks a catalogue code, and catalogue() loads
 * that code's fallback before the catalogue itself. Fallback texts are merged in while a catalogue
 * is built, so reading a text later takes a single hash lookup and never walks a chain.
 */
#include "l10n/app_localizations.h"

#include "l10n/unsupported_locale_error.h"

#include <algorithm>
#include <map>

namespace {

// constexpr views, so that lookups from other static initialisers are safe.
constexpr QStringView kEnglish = u"en";
constexpr QStringView kPortuguese = u"pt";
constexpr QStringView kBrazilian = u"pt_BR";

// Lookup order of the language codes with a catalogue of their own.
constexpr QStringView kLanguageCodes[] = {
    u"ar", u"bg", u"da", u"de", u"el", u"en", u"es", u"fr", u"he", u"hi", u"id", u"it",
    u"nl", u"pl", u"pt", u"ru", u"sk", u"sq", u"sr", u"sv", u"th", u"tr", u"uk", u"zh",
};

// Exact, case-sensitive match. "pt_BR" is not in the table, so callers pass a bare language code
// and the Brazilian case is handled apart.
bool hasCatalogue(const QString &language)
{
    return std::find(std::begin(kLanguageCodes), std::end(kLanguageCodes), language) != std::end(kLanguageCodes);
}

} // namespace

std::unique_ptr<const AppLocalizations>
AppLocalizations::create(const QString &localeName, const StringCatalogueFile &file, const AppLocalizations *fallback)
{
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<AppLocalizations> result(new AppLocalizations);
    result->m_localeName = localeName;
    if (!fallback) {
        for (const auto &[key, text] : file.entries) {
            result->m_keys.append(key);
            result->m_texts.insert(key, text);
        }
        return result;
    }
    result->m_keys = fallback->m_keys;
    result->m_texts = fallback->m_texts;
    // A key the fallback lacks is dropped, which keeps the key list the same in every catalogue.
    // An empty text in "pt_BR" leaves the one from "pt", which may itself have come from English.
    for (const auto &[key, text] : file.entries) {
        auto it = result->m_texts.find(key);
        if (it != result->m_texts.end() && !text.isEmpty())
            *it = text;
    }
    return result;
}

const AppLocalizations &AppLocalizations::catalogue(const QString &code)
{
    // Map nodes stay put and each catalogue sits behind its own pointer, so references handed out
    // survive the insertions made by the recursive calls below.
    static std::map<QString, std::unique_ptr<const AppLocalizations>> loaded;
    auto it = loaded.find(code);
    if (it != loaded.end())
        return *it->second;

    const AppLocalizations *fallback = nullptr;
    // The recursion runs "pt_BR", "pt", "en" and stops at English, the one code without a
    // fallback.
    if (code == kBrazilian)
        fallback = &catalogue(kPortuguese.toString());
    else if (code != kEnglish)
        fallback = &catalogue(kEnglish.toString());
    return *loaded.emplace(code, create(code, StringCatalogueFile::readEmbedded(code), fallback)).first->second;
}

QString AppLocalizations::text(const QString &key) const
{
    const auto it = m_texts.constFind(key);
    return it != m_texts.cend() ? *it : key;
}

const QStringList &AppLocalizations::keys()
{
    return catalogue(kEnglish.toString()).m_keys;
}

const AppLocalizations &AppLocalizations::lookupAppLocalizations(const LocaleId &locale)
{
    const QString language = LocaleId::canonicalLanguageCode(locale.language);
    // Must come before the general test: "pt" has a catalogue too and would win for Brazil.
    if (language == kPortuguese && LocaleId::canonicalCountryCode(locale.country) == u"BR")
        return catalogue(kBrazilian.toString());
    if (hasCatalogue(language))
        return catalogue(language);
    throw UnsupportedLocaleError(locale);
}

bool AppLocalizations::isSupported(const LocaleId &locale)
{
    // Country can be ignored because Brazilian Portuguese is reached only through "pt", which is
    // in the table.
    return hasCatalogue(LocaleId::canonicalLanguageCode(locale.language));
}

const QList<SupportedLanguage> &AppLocalizations::supportedLanguages()
{
    static const QList<SupportedLanguage> languages = [] {
        const std::pair<const char16_t *, const char16_t *> entries[] = {
            {u"ar", u"Arabic"},     {u"fr", u"Français"},         {u"pt_BR", u"Brasil"}, {u"es", u"Español"},
            {u"th", u"Thai"},       {u"tr", u"Türkce"},           {u"el", u"Ελληνικά"},  {u"sk", u"Slovák"},
            {u"da", u"Danska"},     {u"en", u"English"},          {u"it", u"Italiano"},  {u"sr", u"Српски"},
            {u"hi", u"हिन्दी"},      {u"de", u"Deutsch"},          {u"he", u"עברית"},     {u"pl", u"Polskie"},
            {u"pt", u"Português"},  {u"sq", u"Shqiptare"},        {u"bg", u"български"}, {u"uk", u"Український"},
            {u"nl", u"Nederlands"}, {u"id", u"bahasa Indonesia"}, {u"ru", u"Русский"},   {u"sv", u"Svenska"},
            {u"zh", u"中文"},
        };
        QList<SupportedLanguage> list;
        for (const auto &[code, name] : entries) {
            LocaleId locale = LocaleId::parse(QStringView(code));
            // Portuguese without a country is listed as Portugal's.
            if (locale.language == kPortuguese && locale.country.isEmpty())
                locale.country = QStringLiteral("PT");
            // The listed code stays "pt" even where the locale was given the country "PT" above.
            list.append({QString::fromUtf16(code), QString::fromUtf16(name), locale});
        }
        return list;
    }();
    return languages;
}
