/*
 * Follows a locale from its text to the catalogue of strings it opens. LocaleId::parse splits the
 * text into language, script and country, outdated codes are replaced by current ones, and
 * lookupAppLocalizations picks a catalogue or throws UnsupportedLocaleError. isSupported has to
 * agree with that outcome in both directions. The list of supported languages is checked against
 * the same lookup, so that each entry leads to its own catalogue.
 */
#include "l10n/app_localizations.h"
#include "l10n/unsupported_locale_error.h"

#include <gtest/gtest.h>

namespace {

// A locale as a system or a setting may write it, and the localeName of the catalogue it must
// open.
struct LookupCase {
    const char *locale;
    const char *catalogue;
};

class LocaleLookupTest : public ::testing::TestWithParam<LookupCase> {};

// Asks isSupported first, as a caller would: a locale it accepts must then be looked up without an
// exception.
TEST_P(LocaleLookupTest, PicksTheCatalogue)
{
    const LookupCase c = GetParam();
    const LocaleId locale = LocaleId::parse(QString::fromUtf8(c.locale));
    EXPECT_TRUE(AppLocalizations::isSupported(locale));
    EXPECT_EQ(AppLocalizations::lookupAppLocalizations(locale).localeName(), QString::fromUtf8(c.catalogue));
}

// The country decides only where it has its own catalogue: pt_BR does, even with a script in
// between, while pt_AO falls back to pt. The old codes iw and in lead to he and id, and an
// encoding such as .UTF-8 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleLookupTest,
    ::testing::Values(LookupCase{"pt_BR", "pt_BR"}, LookupCase{"pt_br", "pt_BR"}, // as the language setting stores it
                      LookupCase{"pt_PT", "pt"}, LookupCase{"pt", "pt"}, LookupCase{"pt_AO", "pt"},
                      LookupCase{"pt-Latn-BR", "pt_BR"}, LookupCase{"iw", "he"}, LookupCase{"iw_IL", "he"},
                      LookupCase{"in_ID", "id"}, LookupCase{"zh", "zh"}, LookupCase{"zh-Hans-CN", "zh"},
                      LookupCase{"zh_Hant_TW", "zh"}, LookupCase{"zh_TW", "zh"}, LookupCase{"en_US", "en"},
                      LookupCase{"de_DE.UTF-8", "de"}, LookupCase{"sr", "sr"}, LookupCase{"sr_Latn_RS", "sr"}));

TEST(LocaleLookup, UnsupportedLocaleFailsWithTheToolkitMessage)
{
    struct Case {
        const char *locale;
        const char *shown;
    };
    // "mo" is canonicalised to "ro" and "DD" to "DE" before the locale is shown.
    for (const Case c :
         {Case{"xx", "xx"}, Case{"ja_JP", "ja_JP"}, Case{"mo_DD", "ro_DE"}, Case{"ji_Hebr_US", "yi_Hebr_US"}}) {
        const LocaleId locale = LocaleId::parse(QString::fromUtf8(c.locale));
        EXPECT_FALSE(AppLocalizations::isSupported(locale)) << c.locale;
        // The exception is caught by hand because its message is compared too. The failure below
        // the call is reached only if nothing was thrown.
        try {
            AppLocalizations::lookupAppLocalizations(locale);
            ADD_FAILURE() << c.locale << " was looked up";
        } catch (const UnsupportedLocaleError &error) {
            EXPECT_EQ(error.message(),
                      QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\". This is "
                                     "likely an issue with the localizations generation tool. Please file an issue "
                                     "on GitHub with a reproducible sample app and the gen-l10n configuration that "
                                     "was used.")
                          .arg(QString::fromUtf8(c.shown)));
        }
    }
}

TEST(LocaleLookup, SameLocaleGivesTheSameCatalogue)
{
    const AppLocalizations &first = AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"de_AT"));
    // Compares addresses, not contents: de_AT and de must share one catalogue object instead of
    // each getting a copy.
    EXPECT_EQ(&first, &AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"de")));
}

TEST(LocaleId, ParsesSubtagsAndCanonicalCodes)
{
    // Parsing also settles the case of each part, so hans becomes Hans and cn becomes CN. A script
    // that is missing stays empty, a region may be digits, and a modifier after @ is dropped.
    EXPECT_EQ(LocaleId::parse(u"zh-hans-cn"), (LocaleId{"zh", "Hans", "CN"}));
    EXPECT_EQ(LocaleId::parse(u"es_419"), (LocaleId{"es", "", "419"}));
    EXPECT_EQ(LocaleId::parse(u"ca_ES@valencia"), (LocaleId{"ca", "", "ES"}));
    EXPECT_EQ(LocaleId::parse(u"IW_il").canonical(), (LocaleId{"he", "", "IL"}));
    EXPECT_EQ(LocaleId::canonicalCountryCode("ZR"), "CD");
    EXPECT_EQ(LocaleId::canonicalLanguageCode("jw"), "jv");
    EXPECT_EQ(LocaleId::canonicalLanguageCode("de"), "de");
}

TEST(SupportedLanguages, ListsTheTwentyFiveInLanguageListOrder)
{
    const std::pair<const char16_t *, const char16_t *> expected[] = {
        {u"ar", u"Arabic"},     {u"fr", u"Français"},         {u"pt_BR", u"Brasil"}, {u"es", u"Español"},
        {u"th", u"Thai"},       {u"tr", u"Türkce"},           {u"el", u"Ελληνικά"},  {u"sk", u"Slovák"},
        {u"da", u"Danska"},     {u"en", u"English"},          {u"it", u"Italiano"},  {u"sr", u"Српски"},
        {u"hi", u"हिन्दी"},      {u"de", u"Deutsch"},          {u"he", u"עברית"},     {u"pl", u"Polskie"},
        {u"pt", u"Português"},  {u"sq", u"Shqiptare"},        {u"bg", u"български"}, {u"uk", u"Український"},
        {u"nl", u"Nederlands"}, {u"id", u"bahasa Indonesia"}, {u"ru", u"Русский"},   {u"sv", u"Svenska"},
        {u"zh", u"中文"},
    };
    const QList<SupportedLanguage> &languages = AppLocalizations::supportedLanguages();
    // Must stop the test on a difference, because the loop runs over the languages and indexes the
    // expected table with the same number.
    ASSERT_EQ(languages.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < languages.size(); ++i) {
        const SupportedLanguage &language = languages[i];
        EXPECT_EQ(language.code, QString::fromUtf16(expected[i].first));
        EXPECT_EQ(language.name, QString::fromUtf16(expected[i].second));
        // Each entry opens its own catalogue; plain "pt" stands for Portugal.
        EXPECT_EQ(AppLocalizations::lookupAppLocalizations(language.locale).localeName(), language.code);
    }
    // The code of this entry is plain "pt", yet its locale names the country, which keeps it apart
    // from the Brazilian entry at index 2.
    EXPECT_EQ(languages[16].locale, (LocaleId{"pt", "", "PT"}));
    EXPECT_EQ(languages[2].locale, (LocaleId{"pt", "", "BR"}));
}

} // namespace
