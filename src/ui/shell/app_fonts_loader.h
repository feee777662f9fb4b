#pragma once

#include <QString>
#include <QStringList>

// The family every text style names (qml/theme/AppFonts.qml).
inline const QString kAppFontFamily = QStringLiteral("Roboto");

// Where Roboto has no glyph, the text takes it from these, in order (Debian's
// fonts-noto-core and fonts-noto-cjk): Latin, Greek and Cyrillic beyond Roboto's,
// Arabic, Hebrew, Devanagari, Thai, and Chinese with Japanese and Korean.
QStringList appFontFallbacks();

// Loads the Roboto faces the text styles use (Debian's fonts-roboto) into the
// application, so the look does not depend on the desktop's font set-up, and
// makes the fallbacks Roboto's substitutes, which Qt tries glyph by glyph before
// the desktop's own choice. Roboto is also the default font, so a text without a
// style falls back the same way. Call after the application object exists.
// Missing files are skipped.
void loadAppFonts();
