/*
 * Checks the translated texts at two levels: the embedded data files as they are written, and the
 * catalogues built from them. The English file sets the keys and their order, and the other files
 * are measured against it. A catalogue looks for a text in its own file first, then in the
 * catalogue it falls back to, so Brazilian texts rest on the Portuguese ones. The last tests use
 * small JSON texts of their own to show the fallback and the errors of the parser.
 */
#include "l10n/app_localizations.h"
#include "l10n/string_catalogue_file.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The key table is the English data file: every key in its order.
QStringList englishKeys()
{
    QStringList keys;
    for (const auto &[key, text] : StringCatalogueFile::readEmbedded(QStringLiteral("en")).entries)
        keys << key;
    return keys;
}

// Names what is missing, unknown or out of order instead of dumping two lists.
void expectKeyTable(const QStringList &keys)
{
    // The sets find keys that are missing or unknown, and the lists are needed for the order.
    const QStringList table = englishKeys();
    const QSet<QString> have(keys.begin(), keys.end());
    const QSet<QString> want(table.begin(), table.end());
    for (const QString &key : table)
        EXPECT_TRUE(have.contains(key)) << "missing key " << key.toStdString();
    for (const QString &key : keys)
        EXPECT_TRUE(want.contains(key)) << "unknown key " << key.toStdString();
    // The order is compared only once both sets agree, as a missing key would otherwise be
    // reported a second time. A repeated key also ends up here: the sets are equal but the lists
    // are not.
    if (have == want) {
        EXPECT_TRUE(keys == table) << "keys are not in key table order";
    }
}

const AppLocalizations &catalogueOf(const SupportedLanguage &language)
{
    return AppLocalizations::lookupAppLocalizations(language.locale);
}

TEST(StringCatalogue, EnglishDefinesTheKeysInOrder)
{
    const StringCatalogueFile english = StringCatalogueFile::readEmbedded("en");
    EXPECT_TRUE(english.errors.isEmpty()) << english.errors.join(u"; ").toStdString();
    // The key list of the application and the English data file are separate sources here, and
    // this holds them to the same keys in the same order.
    expectKeyTable(AppLocalizations::keys());
    // Kept sorted, so that a translator finds a key where every file has it.
    QStringList sorted = englishKeys();
    sorted.sort();
    EXPECT_EQ(englishKeys(), sorted);
    const AppLocalizations &en = AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"en"));
    EXPECT_EQ(en.text("live_tv"), "Live TV");
    EXPECT_EQ(en.text("clear_all"), "Deselect All");
    EXPECT_EQ(en.text("notification_title"), "Norvel IPTV Pro: the Best General Media Player");
}

// Every data file except the Brazilian overlay is complete on its own: each
// English key with a non-empty text, nothing else, in key table order.
TEST(StringCatalogue, EveryLanguageFileHasEveryKey)
{
    for (const SupportedLanguage &language : AppLocalizations::supportedLanguages()) {
        // The Brazilian file holds only the texts that differ from the Portuguese ones, so it
        // would fail a check for completeness. It has its own test below.
        if (language.code == u"pt_BR")
            continue;
        SCOPED_TRACE(language.code.toStdString());
        const StringCatalogueFile file = StringCatalogueFile::readEmbedded(language.code);
        EXPECT_TRUE(file.errors.isEmpty()) << file.errors.join(u"; ").toStdString();
        QStringList keys;
        for (const auto &[key, text] : file.entries) {
            keys << key;
            EXPECT_FALSE(text.trimmed().isEmpty()) << "empty text for " << key.toStdString();
        }
        expectKeyTable(keys);
    }
}

TEST(StringCatalogue, BrazilianFileOverridesKnownKeysOnly)
{
    const StringCatalogueFile file = StringCatalogueFile::readEmbedded("pt_BR");
    EXPECT_TRUE(file.errors.isEmpty()) << file.errors.join(u"; ").toStdString();
    ASSERT_FALSE(file.entries.isEmpty());
    const QStringList table = englishKeys();
    const QSet<QString> known(table.begin(), table.end());
    for (const auto &[key, text] : file.entries) {
        // An override under an unknown key would have no text to replace, so a mistyped key is
        // caught here.
        EXPECT_TRUE(known.contains(key)) << key.toStdString();
        EXPECT_FALSE(text.trimmed().isEmpty()) << key.toStdString();
    }

    const AppLocalizations &brazil = AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"pt_BR"));
    const AppLocalizations &portugal = AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"pt_PT"));
    EXPECT_EQ(brazil.text("live_tv"), "TV ao vivo"); // its own
    EXPECT_EQ(portugal.text("live_tv"), "TV em direto");
    // Compares the two catalogues instead of a fixed text, so the check holds when the Portuguese
    // wording changes.
    EXPECT_EQ(brazil.text("movies"), portugal.text("movies")); // inherited
}

TEST(StringCatalogue, EveryCatalogueKeepsTheVersionToken)
{
    for (const SupportedLanguage &language : AppLocalizations::supportedLanguages()) {
        const QString text = catalogueOf(language).text("update_descr");
        // Exactly one: a translation that drops the token would show no version, and a repeated
        // one would show it twice.
        EXPECT_EQ(text.count(u"@version"), 1) << language.code.toStdString();
        // The same for the status of a server that answered with an error.
        EXPECT_EQ(catalogueOf(language).text("load_failed_server_error").count(u"@status"), 1)
            << language.code.toStdString();
    }
    // The caller puts the version in.
    const QString english = AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"en"))
                                .text("update_descr")
                                .replace("@version", "2.1.0");
    EXPECT_EQ(english, "Version 2.1.0 is available now. Please update your app version.");
}

TEST(StringCatalogue, ResolvedCataloguesAreCompleteAndOwnTheirLocaleName)
{
    for (const SupportedLanguage &language : AppLocalizations::supportedLanguages()) {
        const AppLocalizations &catalogue = catalogueOf(language);
        // A catalogue keeps its own name even where its texts are inherited: the Brazilian one
        // must say pt_BR, not pt.
        EXPECT_EQ(catalogue.localeName(), language.code);
        for (const QString &key : englishKeys())
            EXPECT_FALSE(catalogue.text(key).trimmed().isEmpty())
                << language.code.toStdString() << " " << key.toStdString();
    }
}

TEST(StringCatalogue, MissingOrEmptyTextFallsBackAndUnknownKeysAreIgnored)
{
    // Builds a chain of three: variant falls back to base, and base to English. Each parent is
    // handed over as a plain pointer, so it is declared first and is destroyed last.
    const auto english = AppLocalizations::create("en", StringCatalogueFile::parse(R"({"a": "A", "b": "B"})"), nullptr);
    const auto base =
        AppLocalizations::create("xx", StringCatalogueFile::parse(R"({"a": "X", "b": "", "zz": "Z"})"), english.get());
    const auto variant = AppLocalizations::create("xx_YY", StringCatalogueFile::parse(R"({"b": "Y"})"), base.get());

    EXPECT_EQ(base->text("a"), "X");
    EXPECT_EQ(base->text("b"), "B");   // empty: English
    EXPECT_EQ(base->text("zz"), "zz"); // not a key: shown as the key, never empty
    // The variant has no "a", so its base answers with "X" before English is asked. For "b" its
    // own "Y" wins, although the base has an empty text there.
    EXPECT_EQ(variant->text("a"), "X");
    EXPECT_EQ(variant->text("b"), "Y");
}

TEST(StringCatalogueFile, ReportsWhatAReviewerMustFix)
{
    struct Case {
        const char *json;
        const char *error;
    };
    // Each text breaks one rule: a repeated key, a value that is a number, an array at the top,
    // and a comma before the closing brace.
    for (const Case c :
         {Case{R"({"a": "1", "a": "2"})", "duplicate key \"a\""}, Case{R"({"a": 1})", "value of \"a\" is not a text"},
          Case{R"(["a"])", "not a JSON object"}, Case{R"({"a": "1",})", "not valid JSON"}}) {
        const StringCatalogueFile file = StringCatalogueFile::parse(c.json);
        // One fault must give exactly one error, and the test stops here if there is none, before
        // reading the first.
        ASSERT_EQ(file.errors.size(), 1) << c.json;
        // Only the beginning is compared, which leaves room for details after it.
        EXPECT_TRUE(file.errors.first().startsWith(QString::fromUtf8(c.error))) << file.errors.first().toStdString();
    }
    // "z" stands before "a" on purpose: entries must keep the order of the file and not be sorted,
    // or the checks of key order above would prove nothing.
    const StringCatalogueFile ordered = StringCatalogueFile::parse(R"({"z": "1", "a": "Ünï"})");
    ASSERT_EQ(ordered.entries.size(), 2);
    EXPECT_EQ(ordered.entries[0].first, "z");
    EXPECT_EQ(ordered.entries[1].second, QStringLiteral("Ünï"));
}

} // namespace
