#pragma once

#include "records/episod_model.h"
#include "records/season_model.h"

#include <QList>
#include <QString>
#include <optional>

enum class EpisodsProcessStatus {
    INIT,
    LOADING,
    LOADED,
    FAILED,
    SEARCH,
    LIKE,
    LIKED,
    WATCH,
    WATCHED,
    SELECT_SEASON,
    SELECTED_SEASON,
    SELECT_EPISOD,
    SELECTED_EPISOD,
};

struct EpisodsStateChanges {
    std::optional<QList<SeasonModelPtr>> seasons;
    std::optional<QList<EpisodModelPtr>> episods;
    std::optional<QString> searchTitle;
    std::optional<int> selectedSeasonIndex;
    std::optional<int> selectedEpisodIndex;
};

// The seasons and episodes of the one open series.
struct EpisodsState {
    EpisodsProcessStatus status = EpisodsProcessStatus::INIT;
    QList<SeasonModelPtr> seasons; // display order
    QList<EpisodModelPtr> episods; // all seasons, season after season
    QString searchTitle;
    int selectedSeasonIndex = 0;
    int selectedEpisodIndex = -1;

    EpisodsState copyWith(EpisodsProcessStatus newStatus, EpisodsStateChanges changes = {}) const;

    // The two indexes take no part: handlers changing only an index emit a step between.
    bool operator==(const EpisodsState &other) const
    {
        return status == other.status && seasons == other.seasons && episods == other.episods
               && searchTitle == other.searchTitle;
    }
};
