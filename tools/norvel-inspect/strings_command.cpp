/*
 * Prints the app's translated texts for reading, or compares them with the English ones. run()
 * takes exactly one argument: --check walks through the supported languages, and any other value
 * is looked up as a language code. Both ways go by the app's key table, so the order of the output
 * is the same for each language. The text is built up whole and printed once at the end.
 */
#include "strings_command.h"

#include "l10n/app_localizations.h"

namespace {

const QString kHelp =
    QStringLiteral("  strings CODE      print the catalogue of CODE (\"de\", \"pt_BR\", ...) as the app\n"
                   "                    shows it: one JSON object key -> text, in key table order\n"
                   "  strings --check   list per language the keys whose text equals the English one\n");

// A JSON string literal with non-ASCII text written as UTF-8, not \u escapes,
// so that a reviewer can read the output.
QString jsonString(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += QStringLiteral("\\\"");
            break;
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

const SupportedLanguage *findLanguage(const QString &code)
{
    for (const SupportedLanguage &language : AppLocalizations::supportedLanguages()) {
        // Case does not matter, so "PT_br" finds "pt_BR". Null means that no code matched.
        if (language.code.compare(code, Qt::CaseInsensitive) == 0)
            return &language;
    }
    return nullptr;
}

int printCatalogue(const SupportedLanguage &language)
{
    const AppLocalizations &catalogue = AppLocalizations::lookupAppLocalizations(language.locale);
    const QStringList &keys = AppLocalizations::keys();
    QString out = QStringLiteral("{\n");
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // One arg() call fills all three places, so a placeholder like "%1" within a translated
        // text survives. The comma is left off after the last key, where JSON allows none.
        out += QStringLiteral("  %1: %2%3\n")
                   .arg(jsonString(keys[i]), jsonString(catalogue.text(keys[i])),
                        i + 1 < keys.size() ? QStringLiteral(",") : QString());
    }
    out += QStringLiteral("}\n");
    printOut(out);
    return 0;
}

int printCheck()
{
    const AppLocalizations &english = AppLocalizations::lookupAppLocalizations(LocaleId::parse(u"en"));
    const QStringList &keys = AppLocalizations::keys();
    QString out;
    int languages = 0;
    int same = 0;
    for (const SupportedLanguage &language : AppLocalizations::supportedLanguages()) {
        const AppLocalizations &catalogue = AppLocalizations::lookupAppLocalizations(language.locale);
        // Compared by address: a language whose lookup gives the English catalogue object itself
        // would match in every text, so it is skipped and not counted among the checked ones.
        if (&catalogue == &english)
            continue;
        QStringList lines;
        for (const QString &key : keys) {
            const QString text = catalogue.text(key);
            // An equal text is listed, not judged: a word may rightly be the same in both
            // languages.
            if (text == english.text(key))
                lines << QStringLiteral("  %1: %2").arg(key, jsonString(text));
        }
        // The header line with its count comes before the keys, which is why they are gathered in
        // lines first. A language with no equal texts still gets its header, with 0.
        ++languages;
        same += int(lines.size());
        out += QStringLiteral("%1 (%2): %3 of %4 texts equal to English\n")
                   .arg(language.code, language.name)
                   .arg(lines.size())
                   .arg(keys.size());
        for (const QString &line : lines)
            out += line + u'\n';
    }
    out += QStringLiteral("%1 catalogues checked, %2 texts equal to English in all\n").arg(languages).arg(same);
    printOut(out);
    return 0;
}

int run(const QStringList &args)
{
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h")) {
        printOut(QStringLiteral("Usage:\n") + kHelp);
        return 0;
    }
    if (args.size() != 1)
        return usageError(QStringLiteral("strings takes one argument: a language code or --check"));
    // Tested ahead of the language lookup, which would reject it as an unknown code.
    if (args[0] == u"--check")
        return printCheck();

    const SupportedLanguage *language = findLanguage(args[0]);
    if (!language) {
        // The error names the codes that would have been accepted, taken from the same table as
        // the lookup.
        QStringList codes;
        for (const SupportedLanguage &known : AppLocalizations::supportedLanguages())
            codes << known.code;
        return usageError(
            QStringLiteral("unknown language code \"%1\"; known codes: %2").arg(args[0], codes.join(u", ")));
    }
    return printCatalogue(*language);
}

} // namespace

InspectCommand stringsCommand()
{
    return {QStringLiteral("strings"), kHelp, &run};
}
