#pragma once

#include "blocs/bloc.h"
#include "blocs/playlist_state.h"

struct UpdatePlayLists {
    QList<PlayListModelPtr> playlists;
};
struct SelectPlayList {
    QString playlistId;
};

// The device's playlists and the selected one: a state holder. Selecting a playlist
// (its box, login and catalogue load) is PlaylistSession's work; this state only
// records the result. Operations only hand an event to its handler and return.
// Create with std::make_shared; UI thread only.
class PlayListBloc : public Bloc<PlayListState> {
public:
    PlayListBloc() : Bloc(PlayListState{}) {}

    void updatePlayLists(const QList<PlayListModelPtr> &playlists);
    // Records playlistId as the selected playlist.
    void selectPlayList(const QString &playlistId);

private:
    QCoro::Task<> onUpdatePlayLists(UpdatePlayLists event);
    QCoro::Task<> onSelectPlayList(SelectPlayList event);
};
