#pragma once

#include "records/playlist_model.h"

#include <QList>
#include <QString>
#include <optional>

enum class PlayListProcessStatus {
    INIT,
    UPDATED,
    SELECTED,
};

// The fields a copyWith changes; the ones left unset keep their value.
struct PlayListStateChanges {
    std::optional<QList<PlayListModelPtr>> playlists;
    std::optional<QString> selectedPlaylistId;
};

// The device's playlists and which one is selected. Before the first list or
// selection both read as empty.
struct PlayListState {
    PlayListProcessStatus status = PlayListProcessStatus::INIT;
    QList<PlayListModelPtr> playlists; // backend order
    QString selectedPlaylistId;

    PlayListState copyWith(PlayListProcessStatus newStatus, PlayListStateChanges changes = {}) const;

    // Playlists compare element by element, each by identity.
    bool operator==(const PlayListState &other) const
    {
        return status == other.status && playlists == other.playlists && selectedPlaylistId == other.selectedPlaylistId;
    }
};
