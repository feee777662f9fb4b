/*
 * Copies the playlist state with a new status; a set but empty list or id clears the old value, an
 * unset one keeps it.
 */
#include "blocs/playlist_state.h"

PlayListState PlayListState::copyWith(PlayListProcessStatus newStatus, PlayListStateChanges changes) const
{
    PlayListState next = *this;
    next.status = newStatus;
    if (changes.playlists)
        next.playlists = std::move(*changes.playlists);
    if (changes.selectedPlaylistId)
        next.selectedPlaylistId = std::move(*changes.selectedPlaylistId);
    return next;
}
