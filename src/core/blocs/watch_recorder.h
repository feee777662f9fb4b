#pragma once

#include "records/content_model.h"
#include "records/episod_model.h"

#include <chrono>

class ContentBloc;
class EpisodsBloc;

// What playing a movie or an episode writes, for every player that plays one: the item
// that starts playing enters the watch history; a movie leaves continue watching near
// its end and at it; leaving it, or skipping away, keeps how far it got (WatchProgress
// decides). Live channels enter their history from the live TV screen. The blocs
// outlive the recorder; UI thread only.
class WatchRecorder {
public:
    // A movie or an episode; both null for what leaves no mark (a channel, a programme).
    struct Item {
        ContentModelPtr movie;
        EpisodModelPtr episode;
    };

    WatchRecorder(ContentBloc &movies, EpisodsBloc &episodes) : m_movies(movies), m_episodes(episodes) {}

    void started(const Item &item);
    // Once a second while it plays.
    void playing(const Item &item, std::chrono::microseconds position, std::chrono::microseconds duration);
    void ended(const Item &item);
    void left(const Item &item, std::chrono::microseconds position, std::chrono::microseconds duration);

private:
    ContentBloc &m_movies;
    EpisodsBloc &m_episodes;
};
