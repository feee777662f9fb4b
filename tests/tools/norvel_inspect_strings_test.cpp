/*
 * Checks the strings command against the catalogue linked into this test, and the tool's handling
 * of bad usage in general. Printed catalogues are parsed back and compared entry by entry with
 * what AppLocalizations resolves for the same language. The --check report is read line by line
 * with patterns, so its layout, a header for each language and indented keys below, is part of
 * what the tests fix.
 */
#include "l10n/app_localizations.h"
#include "l10n/string_catalogue_file.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include "inspect_run.h"

#include <gtest/gtest.h>

namespace {

TEST(NorvelInspectStrings, PrintsTheResolvedCatalogueAsOneJsonObject)
{
    for (const char *code : {"de", "pt_BR"}) {
        SCOPED_TRACE(code);
        const ToolRun run = inspect({"strings", code});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const StringCatalogueFile printed = StringCatalogueFile::parse(run.out);
        // Parse errors stop the test here, since the entries compared below would mean little
        // after them.
        ASSERT_TRUE(printed.errors.isEmpty()) << printed.errors.join(u"; ").toStdString();

        const AppLocalizations &catalogue =
            AppLocalizations::lookupAppLocalizations(LocaleId::parse(QString::fromUtf8(code)));
        QStringList keys;
        for (const auto &[key, text] : printed.entries) {
            keys << key;
            EXPECT_EQ(text, catalogue.text(key)) << key.toStdString();
        }
        // Comparing the lists in order catches a key that is missing, repeated or out of place,
        // which the loop over printed entries cannot notice.
        EXPECT_EQ(keys, AppLocalizations::keys());
    }
}

// Keys whose English text a language may rightly keep: acronyms and brand
// names ("EPG", "OK", "Xtream-Codes-API") and words that are the same in the
// language itself ("Trailer", "Playlists", "Series", "Notifications", "URL +
// Port", "Password").
const QSet<QString> kMayStayEnglish = {"epg",           "ok",   "xtreme_codes", "trailer", "playlists", "series",
                                       "notifications", "port", "password"};

TEST(NorvelInspectStrings, CheckListsOnlyTextsThatMayStayEnglish)
{
    const ToolRun run = inspect({"strings", "--check"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out);

    for (const SupportedLanguage &language : AppLocalizations::supportedLanguages()) {
        if (language.code == u"en")
            continue;
        // The code is escaped and tied to the start of a line and to " (", so a header for pt_BR
        // cannot pass for one of pt.
        const QRegularExpression header("^" + QRegularExpression::escape(language.code) + " \\(",
                                        QRegularExpression::MultilineOption);
        EXPECT_TRUE(out.contains(header)) << language.code.toStdString();
    }
    // Listed keys are the lines indented by exactly two spaces, with the key running up to ": ".
    // Each one must be in the set above, so a newly untranslated text fails here by name.
    const QRegularExpression listed(R"(^  (\w+): )", QRegularExpression::MultilineOption);
    for (auto it = listed.globalMatch(out); it.hasNext();) {
        const QString key = it.next().captured(1);
        EXPECT_TRUE(kMayStayEnglish.contains(key)) << "untranslated: " << key.toStdString();
    }
}

TEST(NorvelInspect, BadUsageIsOneLineOnStderrAndExitCodeTwo)
{
    // In order: no command, a missing language, an unknown language, one language too many and an
    // unknown command.
    for (const QStringList &args : {QStringList{}, QStringList{"strings"}, QStringList{"strings", "xx"},
                                    QStringList{"strings", "de", "fr"}, QStringList{"nope"}}) {
        const ToolRun run = inspect(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
    const ToolRun help = inspect({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("strings --check"));
}

} // namespace
