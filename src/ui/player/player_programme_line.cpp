/*
 * Picks the current and the next guide entry for a live channel or a catch-up programme and turns
 * them into the texts, times and progress the bar reads. show() takes in the kind of content and
 * the live list, then calls refresh(), which can also run alone as time passes. There
 * findProgrammes() must come before computeShown(), because the first sets m_current and m_next
 * and the second builds a new snapshot from them.
 */
#include "ui/player/player_programme_line.h"

#include "blocs/content_bloc.h"
#include "playback/player_engine.h"
#include "repositories/util_repository.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Text that is not a number gives 0, so an entry with an unreadable stop time never counts as on
// air.
qint64 epoch(const QString &text)
{
    return text.toLongLong();
}

} // namespace

PlayerProgrammeLine::PlayerProgrammeLine(const PlayerEngine &player, const UtilRepository &times,
                                         const ContentBloc &catalogue, QObject *parent)
    : QObject(parent), m_player(player), m_times(times), m_catalogue(catalogue),
      m_now([] { return QDateTime::currentSecsSinceEpoch(); })
{
}

void PlayerProgrammeLine::show(ContentsType type, const ChannelModelPtr &channel)
{
    m_type = type;
    if (type == ContentsType::channel) {
        const QString id = channel ? channel->id : QString();
        // The same id keeps the list already held, even if the model now carries another. A null
        // channel needs its own test: its empty id would equal that of a held channel without an
        // id, and the old list would stay.
        if (id != m_heldChannelId || !channel) {
            m_heldChannelId = id;
            m_programmes = channel ? channel->programs : QList<ProgramModelPtr>();
        }
    }
    refresh();
}

void PlayerProgrammeLine::refresh()
{
    findProgrammes();
    const Shown shown = computeShown();
    if (shown == m_shown)
        return;
    m_shown = shown;
    Q_EMIT changed();
}

void PlayerProgrammeLine::findProgrammes()
{
    // Cleared first, so a branch that finds nothing leaves no programme from the previous refresh.
    m_current = m_next = nullptr;
    if (m_type == ContentsType::channel) {
        const qint64 now = m_now();
        const auto current = std::find_if(m_programmes.cbegin(), m_programmes.cend(), [now](const auto &programme) {
            return epoch(programme->startTimestamp) < now && now < epoch(programme->stopTimestamp);
        });
        // With nothing on air the second entry stands as the next one.
        const qsizetype index = current == m_programmes.cend() ? 0 : current - m_programmes.cbegin();
        if (current != m_programmes.cend())
            m_current = *current;
        if (index + 1 < m_programmes.size())
            m_next = m_programmes[index + 1];
    } else if (m_type == ContentsType::program) {
        const auto &state = m_catalogue.state();
        const auto &programmes = state.programs ? *state.programs : QList<ProgramModelPtr>();
        const int index = state.selectedProgramIndex;
        // An index outside the list, such as -1, leaves both programmes null.
        if (index >= 0 && index < programmes.size()) {
            m_current = programmes[index];
            if (index + 1 < programmes.size())
                m_next = programmes[index + 1];
        }
    }
}

PlayerProgrammeLine::Shown PlayerProgrammeLine::computeShown() const
{
    Shown shown;
    const auto width = m_player.videoWidth();
    const auto height = m_player.videoHeight();
    shown.videoSizeText = width && height ? QStringLiteral("%1 x %2").arg(*width).arg(*height) : QString();
    shown.currentText = programmeLine(m_current);
    shown.currentTitle = m_current ? UtilRepository::decodeBase64(m_current->title) : QString();
    shown.nextText = programmeLine(m_next);
    const bool live = m_type == ContentsType::channel;
    if (!m_current) {
        shown.indicator = live ? LiveLine : Times;
        return shown;
    }
    const qint64 now = m_now();
    const qint64 start = epoch(m_current->startTimestamp);
    const qint64 stop = epoch(m_current->stopTimestamp);
    shown.currentOnAir = start < now && now < stop;
    // The clock was read anew above, so a live programme found a moment ago may have just ended:
    // at now == stop it is no longer on air, yet the progress form stays.
    shown.indicator = !live ? Times : start <= now && now <= stop ? LiveProgress : LiveLine;
    // The first test avoids dividing by zero. With start 1000, stop 4600 and now 1900 the result
    // is 900 / 3600 = 0.25; a catch-up programme that is already over is clamped to 1.
    shown.progress = stop <= start ? 0 : std::clamp(double(now - start) / double(stop - start), 0.0, 1.0);
    shown.startText = m_times.getProgramTime(m_current->startTimestamp);
    shown.stopText = m_times.getProgramTime(m_current->stopTimestamp);
    return shown;
}

QString PlayerProgrammeLine::programmeLine(const ProgramModelPtr &programme) const
{
    if (!programme)
        return QString();
    return m_times.getProgramTime(programme->startTimestamp) + QStringLiteral("   ")
           + UtilRepository::decodeBase64(programme->title);
}
