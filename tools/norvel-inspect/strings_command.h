#pragma once

#include "inspect_command.h"

// "strings CODE": one catalogue, resolved as the app shows it, as one JSON
// object key -> text in key table order.
// "strings --check": per language, the keys whose text equals the English one.
InspectCommand stringsCommand();
