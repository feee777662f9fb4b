/*
 * Registers the Roboto files with Qt, attaches the fallback families to that name and makes it the
 * application font, so both styled and unstyled texts go through the same substitution list.
 */
#include "ui/shell/app_fonts_loader.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

QStringList appFontFallbacks()
{
    // Simplified Chinese's faces for all of Han: the Chinese catalogue's choice, and
    // they hold kana and Hangul too.
    return {QStringLiteral("Noto Sans"),        QStringLiteral("Noto Sans Arabic"),
            QStringLiteral("Noto Sans Hebrew"), QStringLiteral("Noto Sans Devanagari"),
            QStringLiteral("Noto Sans Thai"),   QStringLiteral("Noto Sans CJK SC")};
}

void loadAppFonts()
{
    const QDir dir(QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"));
    // The result is not checked: a file that cannot be loaded leaves out that weight and the loop
    // goes on.
    for (const char *face : {"Roboto-Thin", "Roboto-Light", "Roboto-Regular", "Roboto-Medium", "Roboto-Bold"})
        QFontDatabase::addApplicationFont(dir.filePath(QLatin1String(face) + QStringLiteral(".ttf")));
    QFont::insertSubstitutions(kAppFontFamily, appFontFallbacks());
    // Starting from the current font keeps its size and other attributes; just the family list is
    // replaced.
    QFont font = QGuiApplication::font();
    font.setFamilies({kAppFontFamily});
    QGuiApplication::setFont(font);
}
