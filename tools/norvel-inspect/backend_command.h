#pragma once

#include "inspect_command.h"

// "backend [--device-id ID]": signs this machine in at the account service that
// the .env names and prints the decoded account, with playlist passwords masked.
InspectCommand backendCommand();
