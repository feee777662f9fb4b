#pragma once

#include "blocs/bloc.h"
#include "blocs/playlist_state.h"

class PlaylistRepository;

struct UpdatePlayLists {
    QList<PlayListModelPtr> playlists;
};
struct SelectPlayList {
    QString playlistId;
    bool alreadySelected; // the repository has selected it; only the state follows
};

// The device's playlists and the selected one. Operations only hand an event to
// its handler and return. Create with std::make_shared; UI thread only. The
// repository is a service and outlives the bloc.
class PlayListBloc : public Bloc<PlayListState> {
public:
    explicit PlayListBloc(PlaylistRepository &repository);

    void updatePlayLists(const QList<PlayListModelPtr> &playlists);
    void selectPlayList(const QString &playlistId, bool alreadySelected);

private:
    QCoro::Task<> onUpdatePlayLists(UpdatePlayLists event);
    QCoro::Task<> onSelectPlayList(SelectPlayList event);

    PlaylistRepository &m_repository;
};
