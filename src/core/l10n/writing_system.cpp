#include "l10n/writing_system.h"

#include "l10n/locale_id.h"

#include <QLocale>

namespace {

// Scripts whose letters touch their neighbours inside a word: cursive ones, and
// those hung from a common headline.
bool joinsLetters(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Arabic:
    case QChar::Script_Syriac:
    case QChar::Script_Mongolian:
    case QChar::Script_Nko:
    case QChar::Script_Devanagari:
    case QChar::Script_Bengali:
    case QChar::Script_Gurmukhi:
        return true;
    default:
        return false;
    }
}

} // namespace

WritingSystem WritingSystem::of(const QString &languageCode)
{
    const QString language = LocaleId::canonicalLanguageCode(LocaleId::parse(languageCode).language);
    if (language.isEmpty())
        return {};
    const QLocale locale(language);
    if (locale.language() == QLocale::C)
        return {};
    // The language's name for itself is written in its usual script.
    return {locale.textDirection() == Qt::RightToLeft, lettersJoinIn(locale.nativeLanguageName())};
}

bool WritingSystem::lettersJoinIn(QStringView text)
{
    for (char32_t c : text.toUcs4()) {
        if (joinsLetters(QChar::script(c)))
            return true;
    }
    return false;
}
