#pragma once

#include "inspect_command.h"

// "play URL [--seconds N] [--user-agent UA]": plays a stream through the app's engine without
// picture or sound and reports how it went: time to the first frame, buffering, position
// reached, duration, tracks and errors. Exit code 0 when it played, 1 when not.
InspectCommand playCommand();
