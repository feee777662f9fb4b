#pragma once

#include "inspect_command.h"

// "guide FILE": an XMLTV guide (plain or gzip) read as the app reads it, chunk by
// chunk; channels, programmes, whether it ended cleanly, time and peak memory.
InspectCommand guideCommand();
