#pragma once

#include "inspect_command.h"

// "account URL [--data DIR] [--json]": a playlist URL through the app's own
// selection path (split, provider login, catalogue load through the content
// state), with what it was read as, the expiry, the provider's clock offset, the
// six list sizes, the final content status and the time of each step.
InspectCommand accountCommand();
