#include "blocs/playlist_bloc.h"

#include "repositories/playlist_repository.h"

PlayListBloc::PlayListBloc(PlaylistRepository &repository)
    : Bloc(PlayListState{}), m_repository(repository)
{
}

void PlayListBloc::updatePlayLists(const QList<PlayListModelPtr> &playlists)
{
    dispatch(&PlayListBloc::onUpdatePlayLists, UpdatePlayLists{playlists});
}

void PlayListBloc::selectPlayList(const QString &playlistId, bool alreadySelected)
{
    dispatch(&PlayListBloc::onSelectPlayList, SelectPlayList{playlistId, alreadySelected});
}

QCoro::Task<> PlayListBloc::onUpdatePlayLists(UpdatePlayLists event)
{
    emit(state().copyWith(PlayListProcessStatus::UPDATED, {.playlists = std::move(event.playlists)}));
    co_return;
}

QCoro::Task<> PlayListBloc::onSelectPlayList(SelectPlayList event)
{
    if (!event.alreadySelected)
        co_await m_repository.select(event.playlistId, false);
    emit(state().copyWith(PlayListProcessStatus::SELECTED, {.selectedPlaylistId = event.playlistId}));
}
