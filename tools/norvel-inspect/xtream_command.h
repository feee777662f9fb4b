#pragma once

#include "inspect_command.h"

// "xtream URL [--json]": loads a provider's catalogue as the app does (the six lists through
// the catalogue client, with a store of its own in a temporary folder).
// "xtream --cache DIR [--json]": the same from six saved answers in DIR.
// Prints the list sizes, the time each step took and peak memory; --json prints the lists
// as one JSON object instead (the summary then goes to stderr).
InspectCommand xtreamCommand();
