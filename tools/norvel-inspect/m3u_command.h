#pragma once

#include "inspect_command.h"

// "m3u FILE|URL [--json]": a playlist split into the six catalogue lists as the
// app does it; list sizes, time per step and peak memory, or with --json the
// lists as one JSON object (the summary then goes to stderr).
InspectCommand m3uCommand();
