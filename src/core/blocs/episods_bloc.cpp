/*
 * Keeps the seasons and episodes of one open series, and the liked, watched and progress marks on
 * them. Public calls pack their arguments into an event and dispatch it to a coroutine handler,
 * which emits changed copies of the state. The mark handlers emit a starting status, wait for the
 * player repository, then change the episode record in place and emit a closing status. Since
 * lists compare records by identity, that status is what tells the states before and after the
 * mark apart. Likes and watches can also reach the series, through ContentBloc.
 */
#include "blocs/episods_bloc.h"

#include "blocs/content_bloc.h"
#include "blocs/series_detail_reader.h"
#include "repositories/player_repository.h"
#include "runtime/core_log.h"
#include "storage/personal_lists.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroTimer>

using namespace std::chrono_literals;

namespace {

// Whether any entry of an episode list ("seriesId-episodeId") belongs to the series.
bool anyEntryOf(const QStringList &entries, const QString &seriesId)
{
    // An empty list gives false, so the first like of all passes this test.
    return std::any_of(entries.begin(), entries.end(),
                       [&seriesId](const QString &entry) { return PersonalLists::idOf(entry) == seriesId; });
}

// Matches on the episode id alone, which is enough because the state holds one series at a time.
// Returns null when the id isn't in the list, and the callers then leave out the mark and the
// closing status.
EpisodModelPtr findEpisode(const QList<EpisodModelPtr> &episods, const QString &id)
{
    for (const auto &episod : episods) {
        if (episod->id == id)
            return episod;
    }
    return nullptr;
}

} // namespace

EpisodsBloc::EpisodsBloc(PlayerRepository &player, StorageRepository &storage, ContentBloc &content,
                         std::function<QString()> seasonWord)
    : Bloc(EpisodsState{}), m_player(player), m_storage(storage), m_content(content),
      m_seasonWord(std::move(seasonWord))
{
}

void EpisodsBloc::loadEpisods(const ContentModelPtr &series, const QJsonObject &details)
{
    dispatch(&EpisodsBloc::onLoadEpisods, LoadEpisods{series, details});
}

void EpisodsBloc::searchTitle(const QString &title)
{
    dispatch(&EpisodsBloc::onSearchEpisodsTitle, SearchEpisodsTitle{title});
}

void EpisodsBloc::clear()
{
    dispatch(&EpisodsBloc::onClearEpisods, ClearEpisods{});
}

void EpisodsBloc::liked(const QString &key, bool liked)
{
    dispatch(&EpisodsBloc::onLikedEpisod, LikedEpisod{key, liked});
}

void EpisodsBloc::watched(const QString &key)
{
    dispatch(&EpisodsBloc::onWatchedEpisod, WatchedEpisod{key});
}

void EpisodsBloc::addToContinueEpisods(const QString &key, double progress)
{
    dispatch(&EpisodsBloc::onAddToContinueEpisods, AddToContinueEpisods{key, progress});
}

void EpisodsBloc::selectEpisod(bool isSeason, int index)
{
    dispatch(&EpisodsBloc::onSelectEpisod, SelectEpisod{isSeason, index});
}

QCoro::Task<> EpisodsBloc::onLoadEpisods(LoadEpisods event)
{
    // Empties both lists first, so the previous series' episodes don't show during the load. The
    // search title and the two selected indexes stay as they are; clear() is what resets those.
    emit(state().copyWith(EpisodsProcessStatus::LOADING,
                          {.seasons = QList<SeasonModelPtr>(), .episods = QList<EpisodModelPtr>()}));
    if (m_player.account().isM3uPlaylist) {
        // The M3U parser already grouped the series' seasons and episodes.
        emit(state().copyWith(EpisodsProcessStatus::LOADED,
                              {.seasons = event.series->seasons ? *event.series->seasons : QList<SeasonModelPtr>(),
                               .episods = event.series->episods ? *event.series->episods : QList<EpisodModelPtr>()}));
        // Leaves before the JSON reading below: event.details isn't used for an M3U playlist, and
        // a series without grouped lists ends as LOADED with empty ones.
        co_return;
    }
    try {
        // The marks are read afresh at each load, inside the try, and are copied into the episode
        // records as these are built. Later marks therefore have to be set on the records by the
        // handlers below.
        const PersonalMarks marks = PersonalMarks::read(m_storage, ContentsType::episod);
        // Throws when the detail has an unexpected shape, for example when "episodes" is missing.
        // No partly read list can reach the state, because the result is emitted only after the
        // whole detail was read.
        SeriesEpisodes loaded = readSeriesEpisodes(*event.series, event.details, marks, m_seasonWord());
        emit(state().copyWith(EpisodsProcessStatus::LOADED,
                              {.seasons = std::move(loaded.seasons), .episods = std::move(loaded.episods)}));
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "episodes not loaded:" << error.what();
        // The lists are still the empty ones emitted with LOADING, so a failure shows no episodes.
        emit(state().copyWith(EpisodsProcessStatus::FAILED));
    }
}

QCoro::Task<> EpisodsBloc::onSearchEpisodsTitle(SearchEpisodsTitle event)
{
    // Stores the title and leaves the episode list unfiltered.
    emit(state().copyWith(EpisodsProcessStatus::SEARCH, {.searchTitle = event.title}));
    co_return;
}

QCoro::Task<> EpisodsBloc::onClearEpisods(ClearEpisods)
{
    // Puts back the defaults of EpisodsState one by one, since copyWith keeps what isn't named. A
    // field added to the state has to be named here as well to be cleared.
    emit(state().copyWith(EpisodsProcessStatus::INIT, {.seasons = QList<SeasonModelPtr>(),
                                                       .episods = QList<EpisodModelPtr>(),
                                                       .searchTitle = QString(),
                                                       .selectedSeasonIndex = 0,
                                                       .selectedEpisodIndex = -1}));
    co_return;
}

QCoro::Task<> EpisodsBloc::onLikedEpisod(LikedEpisod event)
{
    emit(state().copyWith(EpisodsProcessStatus::LIKE));
    // A key such as "12-345" gives series id 12 and episode id 345. The repository gets the whole
    // key, while the loaded list is searched by the episode id.
    const PersonalLists::EpisodeKey key = PersonalLists::splitEpisodeKey(event.key);
    // Liking a first episode makes its series a favourite too.
    if (event.liked && !m_storage.getFavoriteContents(ContentsType::series).contains(key.seriesId)
        && !anyEntryOf(m_storage.getFavoriteContents(ContentsType::episod), key.seriesId))
        m_content.liked(ContentsType::series, key.seriesId, true);
    // Has to stay after the check above: if this episode were already among the stored favourites,
    // anyEntryOf would find it and the series would not be liked. Removing a like doesn't touch
    // the series here.
    co_await m_player.liked(ContentsType::episod, event.key);
    // Looks in the state as it is after the wait, since a load or a clear may have replaced the
    // list meanwhile.
    if (auto episod = findEpisode(state().episods, key.episodeId)) {
        episod->liked = event.liked;
        emit(state().copyWith(EpisodsProcessStatus::LIKED));
    }
}

QCoro::Task<> EpisodsBloc::onWatchedEpisod(WatchedEpisod event)
{
    emit(state().copyWith(EpisodsProcessStatus::WATCH));
    const PersonalLists::EpisodeKey key = PersonalLists::splitEpisodeKey(event.key);
    // Every episode watched makes its series the most recent in the history.
    m_content.watched(ContentsType::series, key.seriesId);
    co_await m_player.watched(ContentsType::episod, event.key);
    if (auto episod = findEpisode(state().episods, key.episodeId)) {
        // The record is shared with the lists already handed out, so holders of an older state see
        // the mark too.
        episod->watched = true;
        emit(state().copyWith(EpisodsProcessStatus::WATCHED));
    }
}

QCoro::Task<> EpisodsBloc::onAddToContinueEpisods(AddToContinueEpisods event)
{
    // Saving progress has no status of its own and goes through the same WATCH and WATCHED pair as
    // onWatchedEpisod.
    emit(state().copyWith(EpisodsProcessStatus::WATCH));
    co_await m_player.saveToContinueWatching(ContentsType::episod, event.key, event.progress);
    // This key is joined with ":" ("12:345"), not "-", so it needs its own function instead of
    // splitEpisodeKey.
    const QString episodeId = PersonalLists::episodeIdOfContinueId(event.key);
    if (auto episod = findEpisode(state().episods, episodeId)) {
        episod->progress = event.progress;
        emit(state().copyWith(EpisodsProcessStatus::WATCHED));
    }
}

QCoro::Task<> EpisodsBloc::onSelectEpisod(SelectEpisod event)
{
    // Choosing the index that is already selected emits nothing.
    if (event.isSeason && event.index != state().selectedSeasonIndex) {
        // With season 0 and episode 4 selected, choosing season 2 emits SELECT_SEASON, then
        // SELECTED_SEASON with indexes 2 and -1. Without the first step, going from one
        // SELECTED_SEASON to the next would compare as equal, because the indexes take no part in
        // equality.
        emit(state().copyWith(EpisodsProcessStatus::SELECT_SEASON));
        // The wait gives control back to the event loop between the two steps. state() is read
        // again afterwards, so changes made meanwhile are kept.
        co_await QCoro::sleepFor(10ms);
        emit(state().copyWith(EpisodsProcessStatus::SELECTED_SEASON,
                              {.selectedSeasonIndex = event.index, .selectedEpisodIndex = -1}));
    } else if (!event.isSeason && event.index != state().selectedEpisodIndex) {
        emit(state().copyWith(EpisodsProcessStatus::SELECT_EPISOD));
        co_await QCoro::sleepFor(10ms);
        emit(state().copyWith(EpisodsProcessStatus::SELECTED_EPISOD, {.selectedEpisodIndex = event.index}));
    }
}
