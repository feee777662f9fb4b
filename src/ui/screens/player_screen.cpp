/*
 * Plays one movie or one episode in an engine the screen owns, and ties that engine to the
 * overlay, the resume question and the watch recorder. The constructor looks the item up, gives
 * the overlay its callbacks, then either opens the stream or first loads the episode's series.
 * Position reports from the engine drive the resume question and remember where a retry picks up.
 * Skips from the overlay and from the episode strip meet in skipTo(), which records progress
 * before it swaps the item and opens the next stream. At most one of m_movie and m_episode is set.
 */
#include "ui/screens/player_screen.h"

#include "blocs/content_bloc.h"
#include "blocs/episods_bloc.h"
#include "playback/playback_watch.h"
#include "playback/skip_target.h"
#include "playback/watch_progress.h"
#include "repositories/content_repository.h"
#include "repositories/player_repository.h"
#include "runtime/service_registry.h"
#include "ui/focus/physical_key.h"
#include "ui/player/player_overlay.h"
#include "ui/player/player_episod_list.h"
#include "ui/screens/record_lookup.h"
#include "ui/shell/my_app.h"

#include <QCoro/QCoroTimer>
#include <QJsonObject>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcPlayer, "norvel.player")

using WatchProgress::wholeSeconds;

} // namespace

PlayerScreen::PlayerScreen(const ScreenContext &context, QObject *parent)
    : ScreenController(parent), m_app(context.app),
      m_player(m_app.createPlayer(PlayerConfiguration::defaultConfiguration())),
      m_recorder(*m_app.contentBloc(), *m_app.episodsBloc())
{
    const QVariantMap &arguments = context.arguments;
    const QString id = arguments.value(QStringLiteral("id")).toString();
    PlayerOverlayContent content;
    if (arguments.value(QStringLiteral("contentType")).toString() == kEpisode) {
        m_episode = findById(m_app.episodsBloc()->state().episods, id);
        content = {ContentsType::episod, nullptr, m_episode, nullptr};
        // The stored progress is a fraction of the length, not a time. onPosition() turns it into
        // seconds once the engine reports positions, and 0 stands for an item that was not found.
        m_resumeFraction = m_episode ? m_episode->progress : 0;
    } else {
        m_movie = findById(m_app.contentBloc()->state().movies, id);
        content = {ContentsType::movie, m_movie, nullptr, nullptr};
        m_resumeFraction = m_movie ? m_movie->progress : 0;
    }
    const QString seriesId = arguments.value(QStringLiteral("seriesId")).toString();
    // An episode that is not in the loaded list can still be reached through its series. With no
    // item and no seriesId the overlay is still built, and open() returns on the empty stream URL.
    const bool seriesFirst = !m_movie && !m_episode && !seriesId.isEmpty();
    if (!m_movie && !m_episode && !seriesFirst)
        qCWarning(lcPlayer) << "nothing to play: no item" << id << "in the catalogue";

    m_watch = new PlaybackWatch(*m_player, this);
    const auto &repository = m_app.services().get<PlayerRepository>();
    m_subtitleSize = repository.getSubtitleSize();
    applySubtitleLook();
    connect(m_player.get(), &PlayerEngine::positionChanged, this, &PlayerScreen::onPosition);

    PlayerOverlayOwner owner;
    owner.onBack = [this] {
        addToContinue();
        m_app.router().pop();
    };
    owner.onSkip = [this](bool next) { skipTo(next, std::nullopt); };
    owner.canSkip = [this](bool next) { return canSkip(next); };
    // Without a current episode or a series to open there is no season to list, so the overlay
    // gets no list callback for a movie.
    if (m_episode || seriesFirst)
        owner.onShowList = [this] { showList(); };
    owner.onRetry = [this] { retry(); };
    owner.onPictureMode = [this](bool on) {
        m_titleBarShown = !on;
        Q_EMIT titleBarShownChanged();
    };
    owner.onSubtitleSize = [this](double size) {
        m_subtitleSize = size;
        applySubtitleLook();
    };
    // The overlay has to exist before the start below, because openSeriesThenPlay() hands it the
    // episode once that is known.
    m_overlay = new PlayerOverlay(m_app, *m_player, content, std::move(owner), false, this);
    if (seriesFirst)
        openSeriesThenPlay(seriesId, id);
    else
        open(true);
}

// The ids are taken by value: the caller's strings are gone by the time the coroutine resumes
// after its first wait.
QCoro::Task<> PlayerScreen::openSeriesThenPlay(QString seriesId, QString episodeId)
{
    // The screen can be closed during any of the waits. Members are touched again only after this
    // pointer has been checked, and the polling loops themselves use locals alone.
    QPointer<PlayerScreen> self(this);
    const auto &allSeries = m_app.contentBloc()->state().series;
    const auto series = findById(allSeries, seriesId);
    if (!series) {
        qCWarning(lcPlayer) << "nothing to play: no series" << seriesId << "in the catalogue";
        co_return;
    }
    const QJsonObject details =
        co_await m_app.services().get<ContentRepository>().getDetails(ContentsType::series, seriesId);
    if (!self)
        co_return;
    const auto episods = m_app.episodsBloc();
    episods->loadEpisods(series, details);
    // Loading is quick; its states arrive through the machine's own steps.
    for (int wait = 0; wait < 100 && episods->state().status == EpisodsProcessStatus::LOADING; ++wait)
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    if (!self)
        co_return;
    m_episode = findById(episods->state().episods, episodeId);
    if (!m_episode) {
        qCWarning(lcPlayer) << "nothing to play: no episode" << episodeId << "in series" << seriesId;
        co_return;
    }
    const auto &seasons = episods->state().seasons;
    // The bloc selects a season by its place in the list, not by its number. With seasons "1" and
    // "3", an episode of season "3" gives index 1; a season that is not listed falls back to index
    // 0.
    const auto season = std::find_if(seasons.cbegin(), seasons.cend(),
                                     [this](const auto &entry) { return entry->seasonNumber == m_episode->season; });
    const int seasonIndex = season == seasons.cend() ? 0 : int(season - seasons.cbegin());
    // The season goes first and is waited for, up to 50 x 10 ms, because seasonEpisodes() filters
    // by the season selected in the state. Read too early, it would list the episodes of the
    // season selected before.
    episods->selectEpisod(true, seasonIndex);
    for (int wait = 0; wait < 50 && episods->state().selectedSeasonIndex != seasonIndex; ++wait)
        co_await QCoro::sleepFor(std::chrono::milliseconds(10));
    if (!self)
        co_return;
    const auto inSeason = seasonEpisodes();
    // The index counts within the season, not within all episodes of the series.
    episods->selectEpisod(false, int(inSeason.indexOf(m_episode)));
    m_resumeFraction = m_episode->progress;
    // The overlay was built while the episode was still unknown, so its content and the title are
    // brought up to date before the stream opens.
    m_overlay->setContent({ContentsType::episod, nullptr, m_episode, nullptr});
    Q_EMIT currentChanged();
    open(true);
}

// Left to QObject, the overlay and the watch would be deleted as children only after the members,
// m_player among them, were destroyed. Deleting them here keeps the engine alive for as long as
// they refer to it.
PlayerScreen::~PlayerScreen()
{
    // The overlay watches the engine: it goes first.
    delete m_overlay;
    delete m_watch;
    m_player->dispose();
}

QString PlayerScreen::title() const
{
    return m_episode ? m_episode->title : m_movie ? m_movie->title : QString();
}

// Without a current item this gives a MediaItem with an empty URL, which open() takes as nothing
// to play.
MediaItem PlayerScreen::mediaOf() const
{
    const auto &repository = m_app.services().get<PlayerRepository>();
    if (m_episode)
        return repository.episodeStream(*m_episode);
    if (m_movie)
        return repository.movieStream(*m_movie);
    return {};
}

void PlayerScreen::open(bool first)
{
    const MediaItem media = mediaOf();
    if (media.url.isEmpty())
        return;
    // The old position belongs to the stream being replaced. A caller that still needs it, as
    // retry() does, must copy it before calling open().
    m_lastPosition = {};
    m_player->open(media);
    // Only the first open leaves the subtitle choice to the engine.
    if (first)
        m_player->setSubtitleTrack(MediaTrack::autoTrack());
}

// Only the size comes from the member, which the overlay changes while playing. Colours and the
// enabled flag are read from the repository on each call.
void PlayerScreen::applySubtitleLook()
{
    const auto &repository = m_app.services().get<PlayerRepository>();
    m_player->setSubtitleStyle(m_subtitleSize, repository.getSubtitleColor(false), repository.getSubtitleColor(true),
                               repository.getSubtitleEnabled());
}

void PlayerScreen::onPosition(std::chrono::microseconds position)
{
    // A report of zero leaves the last real position in place, so retry() can still return to it.
    if (position > std::chrono::microseconds::zero())
        m_lastPosition = position;
    if (m_resumeAsked || !WatchProgress::asksToResume(m_resumeFraction, wholeSeconds(position)))
        return;
    // Not over the stop question: asked once that one is answered.
    if (m_app.dialogs().yesNo())
        return;
    m_resumeAsked = true;
    // The point is worked out once, so the time shown in the question is the time the answer seeks
    // to. The screen may be closed before the answer comes, hence the guarded pointer below.
    const qint64 point = WatchProgress::resumePoint(wholeSeconds(m_player->duration()), m_resumeFraction);
    const AppStrings &strings = m_app.strings();
    QPointer<PlayerScreen> self(this);
    m_app.dialogs().showPlayerAlert(strings.text(QStringLiteral("resume")),
                                    strings.text(QStringLiteral("resume_plyaback_from_ast_position")) + u'\n'
                                        + WatchProgress::resumeText(point),
                                    [self, point] {
                                        if (self)
                                            self->m_overlay->seekTo(double(point));
                                    });
}

// Reads the current item and the engine's position, so it has to run before either changes to the
// next item.
void PlayerScreen::addToContinue()
{
    m_recorder.left({m_movie, m_episode}, m_player->position(), m_player->duration());
}

// Keeps the order of the state's list, so a position in the result is the index that
// selectEpisod() and the strip work with. An index outside the seasons, such as -1, gives an empty
// list.
QList<EpisodModelPtr> PlayerScreen::seasonEpisodes() const
{
    const auto &state = m_app.episodsBloc()->state();
    if (state.selectedSeasonIndex < 0 || state.selectedSeasonIndex >= state.seasons.size())
        return {};
    const QString season = state.seasons[state.selectedSeasonIndex]->seasonNumber;
    QList<EpisodModelPtr> episodes;
    for (const auto &episode : state.episods)
        if (episode->season == season)
            episodes.append(episode);
    return episodes;
}

QList<ContentModelPtr> PlayerScreen::categoryMovies() const
{
    QList<ContentModelPtr> movies;
    if (!m_movie)
        return movies;
    for (const auto &movie : m_app.contentBloc()->state().movies)
        if (movie->categoryId == m_movie->categoryId)
            movies.append(movie);
    return movies;
}

namespace {

// Keeps the order and length of the records, so an index found among the ids also fits the list
// they came from.
template <class Record> QStringList idsOf(const QList<std::shared_ptr<Record>> &records)
{
    QStringList ids;
    for (const auto &record : records)
        ids.append(record->id);
    return ids;
}

} // namespace

// A chosen index counts for episodes only; movies move by direction alone. Without a current item
// there is no target.
std::optional<qsizetype> PlayerScreen::skipTargetIn(const QStringList &ids, bool next,
                                                    std::optional<qsizetype> chosen) const
{
    if (m_movie)
        return skipTarget(ids, m_movie->id, next);
    if (m_episode)
        return skipTarget(ids, m_episode->id, next, chosen);
    return std::nullopt;
}

// Uses the same lists and the same target rule as skipTo(), so what the overlay offers agrees with
// what a skip would do.
bool PlayerScreen::canSkip(bool next) const
{
    const QStringList ids = m_movie ? idsOf(categoryMovies()) : idsOf(seasonEpisodes());
    return skipTargetIn(ids, next, std::nullopt).has_value();
}

// Progress is recorded first, while item and engine still belong together, and so also when no
// target is found. The list is fetched once, because the target is an index into exactly that
// list.
void PlayerScreen::skipTo(bool next, std::optional<qsizetype> chosen)
{
    addToContinue();
    if (m_movie) {
        const QList<ContentModelPtr> movies = categoryMovies();
        const auto target = skipTargetIn(idsOf(movies), next, chosen);
        if (!target)
            return;
        m_movie = movies[*target];
        m_resumeFraction = m_movie->progress;
        // The new item gets its own resume question, judged by its own progress.
        m_resumeAsked = false;
        m_overlay->setContent({ContentsType::movie, m_movie, nullptr, nullptr});
    } else if (m_episode) {
        const auto episodes = seasonEpisodes();
        const auto target = skipTargetIn(idsOf(episodes), next, chosen);
        if (!target)
            return;
        m_episode = episodes[*target];
        m_resumeFraction = m_episode->progress;
        m_resumeAsked = false;
        // Keeps the bloc's selection on the playing episode; showList() takes the strip's current
        // entry from there.
        m_app.episodsBloc()->selectEpisod(false, int(*target));
        m_overlay->setContent({ContentsType::episod, nullptr, m_episode, nullptr});
    } else {
        return;
    }
    Q_EMIT currentChanged();
    open(false);
}

void PlayerScreen::retry()
{
    // A stream that ended by itself is not opened again (the last episode of a season).
    if (m_player->completed())
        return;
    // Copied before open() clears m_lastPosition. With nothing played yet the stream simply starts
    // from its beginning.
    const auto resumeAt = m_lastPosition;
    open(false);
    if (resumeAt <= std::chrono::microseconds::zero())
        return;
    // The seek waits until the engine has loaded the file, and must happen once only, or later
    // files would be moved to this position too. The handle is shared because the lambda needs it
    // to disconnect, yet it exists only after connect() returns.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_player.get(), &PlayerEngine::fileLoaded, this, [this, connection, resumeAt] {
        disconnect(*connection);
        m_player->seek(resumeAt);
    });
}

void PlayerScreen::showList()
{
    if (m_episodeList)
        return;
    const auto &state = m_app.episodsBloc()->state();
    m_episodeList = new PlayerEpisodList(seasonEpisodes(), state.selectedEpisodIndex, this);
    connect(m_episodeList, &PlayerEpisodList::chosen, this, &PlayerScreen::closeList);
    // The strip stands where the bottom bar was.
    m_overlay->setListShown(true);
    Q_EMIT episodeListChanged();
}

void PlayerScreen::closeList(int chosen)
{
    // The call comes from the strip's own signal, so the strip is deleted later and not while it
    // is still emitting. It is gone before the skip starts; a negative index closes it without
    // skipping.
    if (m_episodeList) {
        m_episodeList->deleteLater();
        m_episodeList = nullptr;
        m_overlay->setListShown(false);
        Q_EMIT episodeListChanged();
    }
    if (chosen >= 0)
        skipTo(true, chosen);
}

bool PlayerScreen::handleKeyboard(int key)
{
    // The media keys act on the player with the strip open too.
    if (m_episodeList && !PhysicalKey::isMedia(PhysicalKey::Key(key)))
        return m_episodeList->handleKeyboard(key);
    return m_overlay->handleKeyboard(key);
}

QString PlayerScreen::overlayStatus() const
{
    return m_overlay ? m_overlay->status() : QStringLiteral("none");
}

// With no item set, contentType reads as the movie type with an empty id and title. A closed strip
// is reported as null, and the overlay's values are left out when there is no overlay.
QJsonObject PlayerScreen::reportState() const
{
    QJsonObject state{
        {QStringLiteral("contentType"), m_episode ? kEpisode : kMovie},
        {QStringLiteral("id"), m_episode ? m_episode->id
                               : m_movie ? m_movie->id
                                         : QString()},
        {QStringLiteral("title"), title()},
        {QStringLiteral("resumeAsked"), m_resumeAsked},
        {QStringLiteral("titleBar"), m_titleBarShown},
        {QStringLiteral("episodeList"), m_episodeList ? QJsonValue(m_episodeList->currentIndex()) : QJsonValue()},
    };
    if (m_overlay) {
        state.insert(QStringLiteral("paused"), m_overlay->paused());
        state.insert(QStringLiteral("spinner"), m_overlay->showsSpinner());
        state.insert(QStringLiteral("noSignal"), m_overlay->showsNoSignal());
        state.insert(QStringLiteral("controlsVisible"), m_overlay->controlsVisible());
        state.insert(QStringLiteral("pictureInPicture"), m_overlay->pictureInPicture());
        state.insert(QStringLiteral("fullScreen"), m_overlay->fullScreen());
        const PlayerSidePanel &panel = *m_overlay->sidePanel();
        state.insert(QStringLiteral("playSpeed"), panel.playSpeed());
        state.insert(QStringLiteral("subtitleSize"), panel.subtitleSize());
        state.insert(QStringLiteral("aspectMode"), panel.aspectMode());
        state.insert(QStringLiteral("pipCorner"), panel.pipCorner());
    }
    return state;
}
