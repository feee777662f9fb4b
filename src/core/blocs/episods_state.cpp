/*
 * Builds the next state of the open series as a copy with a new status, replacing just the fields
 * that are set in the changes.
 */
#include "blocs/episods_state.h"

EpisodsState EpisodsState::copyWith(EpisodsProcessStatus newStatus, EpisodsStateChanges changes) const
{
    EpisodsState next = *this;
    next.status = newStatus;
    if (changes.seasons)
        next.seasons = std::move(*changes.seasons);
    if (changes.episods)
        next.episods = std::move(*changes.episods);
    if (changes.searchTitle)
        next.searchTitle = std::move(*changes.searchTitle);
    // Tests whether the index was given, not its value, so 0 and -1 are both applied.
    if (changes.selectedSeasonIndex)
        next.selectedSeasonIndex = *changes.selectedSeasonIndex;
    if (changes.selectedEpisodIndex)
        next.selectedEpisodIndex = *changes.selectedEpisodIndex;
    return next;
}
