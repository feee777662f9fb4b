/*
 * Turns playback events into list writes on the two blocs: history when an item starts, continue
 * watching while it plays, ends or is left. An item with neither pointer set passes through each
 * method without a write.
 */
#include "blocs/watch_recorder.h"

#include "blocs/content_bloc.h"
#include "blocs/episods_bloc.h"
#include "playback/watch_progress.h"
#include "storage/personal_lists.h"

using WatchProgress::wholeSeconds;

void WatchRecorder::started(const Item &item)
{
    if (item.episode)
        m_episodes.watched(PersonalLists::episodeKey(item.episode->seriesId, item.episode->id));
    else if (item.movie)
        m_movies.watched(ContentsType::movie, item.movie->id);
}

void WatchRecorder::playing(const Item &item, std::chrono::microseconds position, std::chrono::microseconds duration)
{
    // Only movies are dropped while still playing; an episode falls through without a write.
    if (item.movie && WatchProgress::dropsNearEnd(wholeSeconds(position), wholeSeconds(duration)))
        m_movies.removeFromContinueMovies(item.movie->id);
}

void WatchRecorder::ended(const Item &item)
{
    if (item.movie)
        m_movies.removeFromContinueMovies(item.movie->id);
}

void WatchRecorder::left(const Item &item, std::chrono::microseconds position, std::chrono::microseconds duration)
{
    using Decision = WatchProgress::LeaveDecision;
    // The last argument is true when the item is no episode. A Remove for an episode matches no
    // branch below, so its entry stays as it was.
    const Decision decision = WatchProgress::onLeave(wholeSeconds(position), wholeSeconds(duration), !item.episode);
    if (item.movie && decision.kind == Decision::Save)
        m_movies.addToContinueMovies(item.movie->id, decision.fraction);
    else if (item.movie && decision.kind == Decision::Remove)
        m_movies.removeFromContinueMovies(item.movie->id);
    else if (item.episode && decision.kind == Decision::Save)
        m_episodes.addToContinueEpisods(PersonalLists::episodeContinueId(item.episode->seriesId, item.episode->id),
                                        decision.fraction);
}
