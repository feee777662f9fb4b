/*
 * Builds the next catalogue state from the current one and decides when two states count as equal.
 * copyWith copies the whole state, sets the new status, then overwrites the fields that carry a
 * value in the changes. A list in the changes replaces the old one whole; nothing is merged.
 */
#include "blocs/content_state.h"

ContentState ContentState::copyWith(ContentProcessStatus newStatus, ContentStateChanges changes) const
{
    ContentState next = *this;
    next.status = newStatus;
    if (changes.movieCategories)
        next.movieCategories = std::move(*changes.movieCategories);
    if (changes.seriesCategories)
        next.seriesCategories = std::move(*changes.seriesCategories);
    if (changes.channelCategories)
        next.channelCategories = std::move(*changes.channelCategories);
    if (changes.movies)
        next.movies = std::move(*changes.movies);
    if (changes.series)
        next.series = std::move(*changes.series);
    if (changes.channels)
        next.channels = std::move(*changes.channels);
    if (changes.searchTitle)
        next.searchTitle = std::move(*changes.searchTitle);
    if (changes.selectedChannelCategoryIndex)
        next.selectedChannelCategoryIndex = *changes.selectedChannelCategoryIndex;
    if (changes.selectedChannelIndex)
        next.selectedChannelIndex = *changes.selectedChannelIndex;
    // The state's own field is optional too, so a set change, even an empty list, leaves it
    // holding a list; copyWith can't bring it back to unset.
    if (changes.programs)
        next.programs = std::move(*changes.programs);
    if (changes.selectedProgramIndex)
        next.selectedProgramIndex = *changes.selectedProgramIndex;
    // The outer optional says whether to change the field, the inner one is the new value. An
    // outer one set around an empty inner one clears an old failure.
    if (changes.loadFailure)
        next.loadFailure = std::move(*changes.loadFailure);
    return next;
}

bool ContentState::operator==(const ContentState &other) const
{
    // shared_ptr equality is identity, so QList equality compares records by identity.
    return status == other.status && movieCategories == other.movieCategories
           && seriesCategories == other.seriesCategories && channelCategories == other.channelCategories
           && movies == other.movies && series == other.series && channels == other.channels
           && searchTitle == other.searchTitle && selectedChannelCategoryIndex == other.selectedChannelCategoryIndex
           && selectedChannelIndex == other.selectedChannelIndex && loadFailure == other.loadFailure;
}
