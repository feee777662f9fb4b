#pragma once

#include "inspect_command.h"

// "play ...": replaces this process with norvel-inspect-play (beside this binary),
// which links the player; the other commands never load it.
InspectCommand playHandoffCommand();
