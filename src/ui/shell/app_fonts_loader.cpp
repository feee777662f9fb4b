#include "ui/shell/app_fonts_loader.h"

#include <QDir>
#include <QFontDatabase>

void loadAppFonts()
{
    const QDir dir(QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"));
    for (const char *face : {"Roboto-Thin", "Roboto-Light", "Roboto-Regular", "Roboto-Medium", "Roboto-Bold"})
        QFontDatabase::addApplicationFont(dir.filePath(QLatin1String(face) + QStringLiteral(".ttf")));
}
