/*
 * Records the playlists and the selected id in the state, through one dispatched event for each.
 */
#include "blocs/playlist_bloc.h"

void PlayListBloc::updatePlayLists(const QList<PlayListModelPtr> &playlists)
{
    dispatch(&PlayListBloc::onUpdatePlayLists, UpdatePlayLists{playlists});
}

void PlayListBloc::selectPlayList(const QString &playlistId)
{
    dispatch(&PlayListBloc::onSelectPlayList, SelectPlayList{playlistId});
}

QCoro::Task<> PlayListBloc::onUpdatePlayLists(UpdatePlayLists event)
{
    // Replaces just the list; the selected id stays, whether or not the new list contains that
    // playlist.
    emit(state().copyWith(PlayListProcessStatus::UPDATED, {.playlists = std::move(event.playlists)}));
    co_return;
}

QCoro::Task<> PlayListBloc::onSelectPlayList(SelectPlayList event)
{
    emit(state().copyWith(PlayListProcessStatus::SELECTED, {.selectedPlaylistId = event.playlistId}));
    co_return;
}
