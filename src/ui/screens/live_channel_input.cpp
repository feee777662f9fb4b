/*
 * Gathers the lists' raw input from the catalogue state and, where a playlist box exists, from
 * storage.
 */
#include "ui/screens/live_channel_input.h"

#include "blocs/content_bloc.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

LiveChannelLists::Input liveChannelInput(const ContentState &state, const StorageRepository &storage)
{
    LiveChannelLists::Input input;
    input.categories = state.channelCategories;
    input.channels = state.channels;
    if (storage.hasPlaylistBox()) {
        input.storedOrder = storage.getListData(StorageKeys::categoryOrderChannel);
        // Drops null and empty entries alike, as a null QString equals an empty one.
        input.storedOrder.removeAll(QString());
        input.historyIds = storage.getWatchedContents(ContentsType::channel);
    }
    return input;
}
