#pragma once

#include "records/live_channel_lists.h"

struct ContentState;
class StorageRepository;

// What live TV's lists are computed from, as the catalogue and the selected playlist's
// store have it: the categories, the channels, the user's category order and the history
// (without a selected playlist, the provider's order and no history). Each screen adds its
// own selection, hidden categories, search and sort.
LiveChannelLists::Input liveChannelInput(const ContentState &state, const StorageRepository &storage);
