#pragma once

// The app is quiet by default: every category is off. QT_LOGGING_RULES (or QT_LOGGING_CONF)
// turns categories back on, e.g. QT_LOGGING_RULES="norvel.*.debug=true;qml=true", since Qt
// reads them after the rules set here.
void initRootLogger();
