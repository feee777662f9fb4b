#pragma once

// Loads the Roboto faces the text styles use (Debian's fonts-roboto) into the
// application, so the look does not depend on the desktop's font set-up.
// Call after the application object exists. Missing files are skipped.
void loadAppFonts();
