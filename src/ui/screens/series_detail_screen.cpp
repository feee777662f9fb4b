/*
 * Adds the seasons and episodes of one series to the common detail page. The episode bloc owns the
 * data and the selected season and episode; on each change of its state refresh() copies out the
 * chips and the selected season's episodes. A selection goes to the bloc and returns the same way,
 * while opening an episode hands its id to the player page. The highlight is a group with an
 * index, and the single button for the other player acts on the episode highlighted last.
 */
#include "ui/screens/series_detail_screen.h"

#include "blocs/episods_bloc.h"
#include "repositories/player_repository.h"
#include "runtime/service_registry.h"
#include "ui/player/other_player_handoff.h"
#include "ui/screens/player_screen.h"
#include "ui/shell/my_app.h"

#include <QCoro/QCoroTimer>
#include <QPointer>

using namespace std::chrono_literals;

SeriesDetailScreen::SeriesDetailScreen(const ScreenContext &context, QObject *parent)
    : DetailScreen(ContentsType::series, context, parent)
{
    // Listening starts before startLoading(), so the episodes it brings are seen; the refresh()
    // below shows those the bloc already holds.
    m_episodsListener = m_app.episodsBloc()->listen([this](const EpisodsState &) { refresh(); });
    connect(this, &DetailScreen::highlightChanged, this, [this] {
        // The index is -1 once the highlight leaves the episodes. Skipping it keeps the last
        // episode known while the other player's button is highlighted.
        if (highlightedEpisode() >= 0)
            m_lastEpisode = highlightedEpisode();
    });
    refresh();
    startLoading();
}

SeriesDetailScreen::~SeriesDetailScreen()
{
    // The listener holds a plain this and must not outlive the screen.
    m_app.episodsBloc()->unlisten(m_episodsListener);
}

QCoro::Task<> SeriesDetailScreen::received(const QJsonObject &details)
{
    if (!m_record)
        co_return;
    m_app.episodsBloc()->loadEpisods(m_record, details);
    // Whoever awaits this goes on only 50 ms after the episodes were handed to the bloc.
    co_await QCoro::sleepFor(50ms);
}

void SeriesDetailScreen::refresh()
{
    const auto &state = m_app.episodsBloc()->state();
    m_chips.clear();
    for (const auto &season : state.seasons) {
        // Episodes belong to a season by its number, not by its position. Eight matches for a
        // season titled "Season 1" give the chip "Season 1 (8)".
        const auto count = std::count_if(state.episods.cbegin(), state.episods.cend(), [&season](const auto &episode) {
            return episode->season == season->seasonNumber;
        });
        m_chips.append(season->title + QStringLiteral(" (") + QString::number(count) + u')');
    }
    m_shown.clear();
    // With no season selected, or an index past the end, the list stays empty.
    if (state.selectedSeasonIndex >= 0 && state.selectedSeasonIndex < state.seasons.size()) {
        const QString number = state.seasons[state.selectedSeasonIndex]->seasonNumber;
        for (const auto &episode : state.episods)
            if (episode->season == number)
                m_shown.append(episode);
    }
    Q_EMIT episodesChanged();
    // focusGroups() takes its sizes from the two lists, so the highlight is fitted only after both
    // are filled.
    refitHighlight();
}

int SeriesDetailScreen::selectedSeason() const
{
    return m_app.episodsBloc()->state().selectedSeasonIndex;
}

int SeriesDetailScreen::selectedEpisode() const
{
    return m_app.episodsBloc()->state().selectedEpisodIndex;
}

QVariantList SeriesDetailScreen::episodes() const
{
    QVariantList rows;
    for (const auto &episode : m_shown)
        rows.append(QVariantMap{{QStringLiteral("id"), episode->id},
                                {QStringLiteral("title"), episode->title},
                                {QStringLiteral("icon"), episode->icon.toString()},
                                {QStringLiteral("progress"), episode->progress}});
    return rows;
}

void SeriesDetailScreen::selectSeason(int index)
{
    // True selects a season; openEpisodeSteps() passes false to select an episode.
    m_app.episodsBloc()->selectEpisod(true, index);
}

void SeriesDetailScreen::openEpisode(int index)
{
    if (openAllowed())
        openEpisodeSteps(index);
}

QCoro::Task<> SeriesDetailScreen::openEpisodeSteps(int index)
{
    QPointer<SeriesDetailScreen> self(this);
    const auto episods = m_app.episodsBloc();
    // With no season selected m_shown is empty. The first season is selected and the wait lets
    // refresh() fill the list; the screen may be gone afterwards, hence the check.
    if (episods->state().selectedSeasonIndex < 0) {
        episods->selectEpisod(true, 0);
        co_await QCoro::sleepFor(50ms);
        if (!self)
            co_return;
    }
    // A negative index stands for the first episode. One past the end gives a null record below,
    // and no player opens.
    index = std::max(index, 0);
    // The player's episode strip starts at the selected episode.
    episods->selectEpisod(false, index);
    const EpisodModelPtr episode = m_shown.value(index);
    if (!episode)
        co_return;
    pushPlayer({{QStringLiteral("contentType"), PlayerScreen::kEpisode},
                {QStringLiteral("id"), episode->id},
                {QStringLiteral("seriesId"), m_id}});
}

void SeriesDetailScreen::openEpisodeInOtherPlayer(int index)
{
    // An index outside the list gives null and nothing is handed over.
    const EpisodModelPtr episode = m_shown.value(index);
    if (episode)
        OtherPlayerHandoff::open(m_app, m_app.services().get<PlayerRepository>().episodeStream(*episode),
                                 episode->title);
}

void SeriesDetailScreen::goBack()
{
    m_app.episodsBloc()->clear();
    DetailScreen::goBack();
}

QList<DetailScreen::Button> SeriesDetailScreen::buttons() const
{
    if (trailerShown())
        return {DetailButton::Trailer, DetailButton::Favorite};
    return {DetailButton::Favorite};
}

QList<FocusGroups::Group> SeriesDetailScreen::focusGroups() const
{
    // Back from the other player's button, the highlight returns to the episode it belongs to.
    const int episodeEntry = highlightIn(OtherPlayerGroup) >= 0 ? m_lastEpisode : std::max(0, selectedEpisode());
    // The order must match the Group enum, because press() and highlightIn() compare group
    // numbers. The last group has one button, or none when there are no episodes.
    return {buttonGroup(false, DetailButton::None),
            {int(m_chips.size()), true, selectedSeason()},
            {int(m_shown.size()), false, episodeEntry},
            {m_shown.isEmpty() ? 0 : 1, true, 0}};
}

void SeriesDetailScreen::press(FocusGroups::Position at)
{
    if (at.group == ChipGroup)
        selectSeason(at.index);
    else if (at.group == EpisodeGroup)
        openEpisode(at.index);
    else if (at.group == OtherPlayerGroup)
        openEpisodeInOtherPlayer(m_lastEpisode);
    else
        DetailScreen::press(at);
}

DetailScreen::Button SeriesDetailScreen::buttonBeyondRow(FocusGroups::Position at) const
{
    return at.group == OtherPlayerGroup ? DetailButton::OtherPlayer : DetailButton::None;
}

int SeriesDetailScreen::highlightIn(Group group) const
{
    const auto at = m_focus.current();
    // -1 also tells callers that the highlight is in another group.
    return at.group == group ? at.index : -1;
}

QJsonObject SeriesDetailScreen::reportState() const
{
    QJsonObject state = DetailScreen::reportState();
    state.insert(QStringLiteral("seasons"), int(m_chips.size()));
    state.insert(QStringLiteral("selectedSeason"), selectedSeason());
    state.insert(QStringLiteral("episodes"), int(m_shown.size()));
    state.insert(QStringLiteral("selectedEpisode"), selectedEpisode());
    state.insert(QStringLiteral("highlightedChip"), highlightedChip());
    state.insert(QStringLiteral("highlightedEpisode"), highlightedEpisode());
    state.insert(QStringLiteral("otherPlayerEpisode"), otherPlayerEpisode());
    return state;
}
