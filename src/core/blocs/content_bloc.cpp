/*
 * Holds the catalogue state machine behind the movie, series and channel lists: loading,
 * searching, marking, clearing history and selecting. Each public call packs its arguments into an
 * event and dispatches it to one coroutine handler, which emits a status for the start of the work
 * and, when it succeeds, another for its end. Handlers share the bloc's single state and may
 * interleave wherever one waits, so after a wait they read state() afresh instead of using an
 * earlier copy. Catalogue records are reached through pointers and changed in place, while the
 * lists themselves are replaced by emitting a changed copy of the state.
 */
#include "blocs/content_bloc.h"

#include "records/virtual_categories.h"
#include "repositories/content_repository.h"
#include "repositories/player_repository.h"
#include "runtime/background_release.h"
#include "runtime/core_log.h"
#include "storage/personal_lists.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QCoro/QCoroTimer>
#include <QSet>

using namespace std::chrono_literals;

namespace {

// A provider category stays when it is virtual or holds at least one item.
template <class Item>
QList<CategoryModelPtr> withItems(const QList<CategoryModelPtr> &categories, const QList<Item> &items)
{
    // Collecting the used ids first takes one pass over the items and one over the categories,
    // instead of a search through the items for each category. With categories 5 and 7 and two
    // items in 5, the set is {5}: 5 stays, and 7 goes unless it is virtual. The order of the
    // categories is kept. Items and categories must not be null.
    QSet<QString> used;
    used.reserve(categories.size());
    for (const auto &item : items)
        used.insert(item->categoryId);
    QList<CategoryModelPtr> kept;
    for (const auto &category : categories) {
        if (VirtualCategories::isVirtual(category->id) || used.contains(category->id))
            kept.append(category);
    }
    return kept;
}

// Scans from the front and returns the first match, or null when the id is absent, so callers test
// the result before use. The returned pointer refers to the record held by the list: writing
// through it changes the catalogue.
template <class Item> Item findById(const QList<Item> &items, const QString &id)
{
    for (const auto &item : items) {
        if (item->id == id)
            return item;
    }
    return nullptr;
}

} // namespace

// The three repositories are kept by reference and must outlive the bloc, including any handler
// that still keeps it alive after its owner let go.
ContentBloc::ContentBloc(PlayerRepository &player, StorageRepository &storage, ContentRepository &content)
    : Bloc(ContentState{}), m_player(player), m_storage(storage), m_content(content)
{
}

// An empty m3uUrl selects the separate category and content lists instead of a playlist. LOADING
// has already been delivered when this returns, since dispatch runs the handler up to its first
// wait.
void ContentBloc::loadContents(const QString &m3uUrl, std::optional<LoadFailure> loginFailure)
{
    dispatch(&ContentBloc::onLoadContents, LoadContents{m3uUrl, std::move(loginFailure)});
}

void ContentBloc::searchTitle(const QString &title)
{
    dispatch(&ContentBloc::onSearchContentTitle, SearchContentTitle{title});
}

void ContentBloc::clearSearch(bool reset)
{
    dispatch(&ContentBloc::onClearContentSearch, ClearContentSearch{reset});
}

void ContentBloc::liked(ContentsType kind, const QString &id, bool liked)
{
    dispatch(&ContentBloc::onLikedContent, LikedContent{kind, id, liked});
}

void ContentBloc::watched(ContentsType kind, const QString &id)
{
    dispatch(&ContentBloc::onWatchedContent, WatchedContent{kind, id});
}

void ContentBloc::addToContinueMovies(const QString &id, double progress)
{
    dispatch(&ContentBloc::onAddToContinueMovies, AddToContinueMovies{id, progress});
}

void ContentBloc::removeFromContinueMovies(const QString &id)
{
    dispatch(&ContentBloc::onRemoveFromContinueMovies, RemoveFromContinueMovies{id});
}

// The ids must be of the given kind: they are matched against both the stored lists and the loaded
// records.
void ContentBloc::clearLocalContent(ContentsType kind, const QStringList &ids)
{
    dispatch(&ContentBloc::onClearLocalContent, ClearLocalContent{kind, ids});
}

void ContentBloc::selectChannel(bool isCategory, int index)
{
    dispatch(&ContentBloc::onSelectChannel, SelectChannel{isCategory, index});
}

void ContentBloc::updatePrograms(const QList<ProgramModelPtr> &programs)
{
    dispatch(&ContentBloc::onUpdatePrograms, UpdatePrograms{programs});
}

void ContentBloc::selectProgram(int index)
{
    dispatch(&ContentBloc::onSelectProgram, SelectProgram{index});
}

void ContentBloc::clear()
{
    dispatch(&ContentBloc::onClearContents, ClearContents{});
}

QCoro::Task<> ContentBloc::onLoadContents(LoadContents event)
{
    // A field named in the changes is replaced and one left out is kept, hence the explicit empty
    // lists. loadFailure is an optional within an optional: the outer one says that the field
    // changes, the inner empty one that there is no failure.
    ContentStateChanges emptyLists{.movieCategories = QList<CategoryModelPtr>(),
                                   .seriesCategories = QList<CategoryModelPtr>(),
                                   .channelCategories = QList<CategoryModelPtr>(),
                                   .movies = QList<ContentModelPtr>(),
                                   .series = QList<ContentModelPtr>(),
                                   .channels = QList<ChannelModelPtr>(),
                                   .loadFailure = std::make_optional(std::optional<LoadFailure>())};
    ContentStateChanges loading = emptyLists;
    // Only the LOADING state resets the search. The later states leave the title out, so one
    // entered while the load waits is kept.
    loading.searchTitle = QString();
    // This copy holds on to the old records while emit replaces the state. Without it, dropping
    // the last references could destroy a whole catalogue inside emit, on the UI thread.
    ContentState previous = state();
    emit(state().copyWith(ContentProcessStatus::LOADING, loading));
    releaseInBackground(std::move(previous));
    try {
        CatalogueLists catalogue;
        if (!event.m3uUrl.isEmpty()) {
            catalogue = co_await m_content.parseM3U(event.m3uUrl);
            // The account the URL names was refused or missed: that is what went wrong.
            if (catalogue.failure && event.loginFailure)
                catalogue.failure = event.loginFailure;
        } else {
            // One after another: each freshness test sees the stamp the previous one wrote.
            catalogue.movieCategories = co_await m_content.getCategories(ContentsType::movie);
            catalogue.seriesCategories = co_await m_content.getCategories(ContentsType::series);
            catalogue.channelCategories = co_await m_content.getCategories(ContentsType::channel);
            catalogue.movies = co_await m_content.getContents(ContentsType::movie);
            catalogue.series = co_await m_content.getContents(ContentsType::series);
            catalogue.channels = co_await m_content.getChannels();
            // Without a login the lists are what the box saved.
            catalogue.failure = event.loginFailure;
        }
        // The load is closed before the final state goes out, because listeners run inside emit:
        // if one started another load from there, a later endLoad would fall into that new load.
        m_content.releaseReadBuffers();
        m_content.endLoad();
        // One non-empty list is enough for LOADED: a failure with no movies, no series and 12
        // channels shows the channels and carries the failure along. Three empty lists without a
        // failure are LOADED too. Categories do not count.
        if (catalogue.failure && catalogue.movies.isEmpty() && catalogue.series.isEmpty()
            && catalogue.channels.isEmpty()) {
            emptyLists.loadFailure = std::make_optional(catalogue.failure);
            emit(state().copyWith(ContentProcessStatus::FAILED, emptyLists));
            co_return;
        }
        // The braced values are evaluated in the order written, so withItems reads each list
        // before the moves below empty it. Keep the categories ahead of the contents.
        emit(state().copyWith(ContentProcessStatus::LOADED,
                              {.movieCategories = withItems(catalogue.movieCategories, catalogue.movies),
                               .seriesCategories = withItems(catalogue.seriesCategories, catalogue.series),
                               .channelCategories = withItems(catalogue.channelCategories, catalogue.channels),
                               .movies = std::move(catalogue.movies),
                               .series = std::move(catalogue.series),
                               .channels = std::move(catalogue.channels),
                               .loadFailure = std::make_optional(catalogue.failure)}));
    } catch (const std::exception &error) {
        // Left to the catch-all in Bloc::run, the exception would leave the state at LOADING. The
        // FAILED state sent here has empty lists and no loadFailure.
        qCDebug(lcCore) << "catalogue not loaded:" << error.what();
        m_content.endLoad();
        emit(state().copyWith(ContentProcessStatus::FAILED, emptyLists));
    }
}

// Only stores the title; no list is filtered here. The short wait returns to the event loop, so
// the interface can react to SEARCH before SEARCHED arrives. A later search does not cancel an
// earlier one: each delivers its own title.
QCoro::Task<> ContentBloc::onSearchContentTitle(SearchContentTitle event)
{
    emit(state().copyWith(ContentProcessStatus::SEARCH));
    co_await QCoro::sleepFor(10ms);
    emit(state().copyWith(ContentProcessStatus::SEARCHED, {.searchTitle = event.title}));
}

QCoro::Task<> ContentBloc::onClearContentSearch(ClearContentSearch event)
{
    emit(state().copyWith(ContentProcessStatus::SEARCH));
    co_await QCoro::sleepFor(10ms);
    // A reset also drops the chosen category and channel, -1 meaning none. Without it the title
    // and both selections stay, and only the status moves.
    if (event.reset) {
        emit(state().copyWith(
            ContentProcessStatus::SEARCHED,
            {.searchTitle = QString(), .selectedChannelCategoryIndex = -1, .selectedChannelIndex = -1}));
    } else {
        emit(state().copyWith(ContentProcessStatus::SEARCHED));
    }
}

QCoro::Task<> ContentBloc::onLikedContent(LikedContent event)
{
    emit(state().copyWith(ContentProcessStatus::LIKE));
    co_await m_player.liked(event.kind, event.id);
    // Bound after the wait on purpose: a load may have replaced the lists meanwhile, and a record
    // found earlier could be one the state no longer holds. An id not found leaves the status at
    // LIKE.
    const ContentState &current = state();
    switch (event.kind) {
    case ContentsType::movie:
        if (auto movie = findById(current.movies, event.id)) {
            movie->liked = event.liked;
            emit(current.copyWith(ContentProcessStatus::LIKED));
        }
        break;
    case ContentsType::series:
        if (auto series = findById(current.series, event.id)) {
            series->liked = event.liked;
            emit(current.copyWith(ContentProcessStatus::LIKED));
        }
        break;
    case ContentsType::channel:
        if (auto channel = findById(current.channels, event.id)) {
            channel->liked = event.liked;
            emit(current.copyWith(ContentProcessStatus::LIKED));
        }
        break;
    default:
        // Episodes are marked by the episode machine.
        break;
    }
}

QCoro::Task<> ContentBloc::onWatchedContent(WatchedContent event)
{
    emit(state().copyWith(ContentProcessStatus::WATCH));
    co_await m_player.watched(event.kind, event.id);
    const ContentState &current = state();
    // Generic because the lookups return different pointer types for channels and for movies or
    // series.
    auto mark = [&event](auto record) {
        if (!record)
            return false;
        record->watched = true;
        return true;
    };
    // Starts true so that a kind without records here, such as an episode, still ends in WATCHED;
    // only a failed lookup prevents it.
    bool found = true;
    switch (event.kind) {
    case ContentsType::movie:
        found = mark(findById(current.movies, event.id));
        break;
    case ContentsType::series:
        found = mark(findById(current.series, event.id));
        break;
    case ContentsType::channel:
        found = mark(findById(current.channels, event.id));
        break;
    default:
        break;
    }
    // An id that is not in the catalogue leaves the state at WATCH.
    if (found)
        emit(current.copyWith(ContentProcessStatus::WATCHED));
}

QCoro::Task<> ContentBloc::onAddToContinueMovies(AddToContinueMovies event)
{
    emit(state().copyWith(ContentProcessStatus::WATCH));
    co_await m_player.saveToContinueWatching(ContentsType::movie, event.id, event.progress);
    // The lookup follows the save, so the progress lands on the record of the catalogue current by
    // then.
    if (auto movie = findById(state().movies, event.id)) {
        movie->progress = event.progress;
        emit(state().copyWith(ContentProcessStatus::WATCHED));
    }
}

QCoro::Task<> ContentBloc::onRemoveFromContinueMovies(RemoveFromContinueMovies event)
{
    emit(state().copyWith(ContentProcessStatus::WATCH));
    co_await m_player.removeFromContinueWatching(event.id);
    if (auto movie = findById(state().movies, event.id)) {
        // Only the progress is reset; the watched mark stays, unlike in onClearLocalContent, which
        // resets both for a movie.
        movie->progress = 0.0;
        emit(state().copyWith(ContentProcessStatus::WATCHED));
    }
}

// Nothing here waits, so the stored lists and the records change in one go, with no other event
// handled from the loop in between.
QCoro::Task<> ContentBloc::onClearLocalContent(ClearLocalContent event)
{
    emit(state().copyWith(ContentProcessStatus::CLEAR));
    const QSet<QString> ids(event.ids.begin(), event.ids.end());
    // Drops the entries of a stored list whose id part is one of the ids.
    auto dropEntries = [this, &ids](QLatin1String key, auto idOf) {
        QStringList list = m_storage.getListData(key);
        list.removeIf([&](const QString &entry) { return ids.contains(idOf(entry)); });
        m_storage.saveListData(key, list);
    };
    try {
        const ContentState &current = state();
        QLatin1String historyKey;
        // Movies and series each have a second stored list, whose entries carry more than the id
        // and need PersonalLists::idOf. Channels have only the history list and no progress to
        // reset.
        switch (event.kind) {
        case ContentsType::movie:
            dropEntries(StorageKeys::continueWatchMovies, PersonalLists::idOf);
            for (const auto &movie : current.movies) {
                if (ids.contains(movie->id)) {
                    movie->watched = false;
                    movie->progress = 0.0;
                }
            }
            historyKey = StorageKeys::watchedMovies;
            break;
        case ContentsType::series:
            dropEntries(StorageKeys::watchedEpisods, PersonalLists::idOf);
            for (const auto &series : current.series) {
                if (ids.contains(series->id)) {
                    series->watched = false;
                    series->progress = 0.0;
                }
            }
            historyKey = StorageKeys::watchedSeries;
            break;
        case ContentsType::channel:
            for (const auto &channel : current.channels) {
                if (ids.contains(channel->id))
                    channel->watched = false;
            }
            historyKey = StorageKeys::watchedChannels;
            break;
        default:
            // Other kinds have no history key; nothing is dropped and the state stays at CLEAR.
            co_return;
        }
        // History entries are bare ids, so the entry itself is compared.
        dropEntries(historyKey, [](const QString &entry) { return entry; });
        emit(state().copyWith(ContentProcessStatus::CLEARED));
    } catch (const std::exception &error) {
        qCDebug(lcCore) << "history not cleared:" << error.what();
        // The state stays at CLEAR.
    }
}

QCoro::Task<> ContentBloc::onSelectChannel(SelectChannel event)
{
    // Choosing another category clears the channel, whose index belonged to the old choice: from
    // category 2 and channel 5, choosing category 3 gives 3 and -1. Choosing the current index
    // again emits nothing.
    if (event.isCategory && event.index != state().selectedChannelCategoryIndex) {
        emit(state().copyWith(ContentProcessStatus::SELECTED_CATEGORY,
                              {.selectedChannelCategoryIndex = event.index, .selectedChannelIndex = -1}));
    } else if (!event.isCategory && event.index != state().selectedChannelIndex) {
        emit(state().copyWith(ContentProcessStatus::SELECTED_CONTENT, {.selectedChannelIndex = event.index}));
    }
    co_return;
}

QCoro::Task<> ContentBloc::onUpdatePrograms(UpdatePrograms event)
{
    // The intermediate status makes the next state differ from the current one, so listeners hear
    // of an update even when the same list comes again. The old programme index would point into
    // the replaced list, hence -1.
    emit(state().copyWith(ContentProcessStatus::UPDATE_PROGRAMS));
    emit(state().copyWith(ContentProcessStatus::UPDATED_PROGRAMS,
                          {.programs = std::move(event.programs), .selectedProgramIndex = -1}));
    co_return;
}

QCoro::Task<> ContentBloc::onSelectProgram(SelectProgram event)
{
    // Choosing index 4 twice is announced twice, because this status comes between;
    // onSelectChannel ignores such a repeat. The index is stored without a range check.
    emit(state().copyWith(ContentProcessStatus::SELECT_PROGRAM));
    emit(state().copyWith(ContentProcessStatus::SELECTED_PROGRAM, {.selectedProgramIndex = event.index}));
    co_return;
}

QCoro::Task<> ContentBloc::onClearContents(ClearContents)
{
    // As in onLoadContents, the copy is taken before the emit and released after it. The search
    // title, the programmes and the selected indexes are not named in the changes and stay.
    ContentState previous = state();
    emit(state().copyWith(ContentProcessStatus::INIT, {.movieCategories = QList<CategoryModelPtr>(),
                                                       .seriesCategories = QList<CategoryModelPtr>(),
                                                       .channelCategories = QList<CategoryModelPtr>(),
                                                       .movies = QList<ContentModelPtr>(),
                                                       .series = QList<ContentModelPtr>(),
                                                       .channels = QList<ChannelModelPtr>()}));
    releaseInBackground(std::move(previous));
    co_return;
}
