/*
 * Presents the current player as one set of media properties and carries commands from outside
 * back to it. The player's signals and a one-second poll lead to refresh, which reads a full
 * snapshot, compares it with the last one and announces only the differences. Positions stay out
 * of the snapshot: they are read on request, and a jump is announced through seeked. Without a
 * player the stopped values stand and commands do nothing.
 */
#include "ui/desktop/media_session.h"

#include "ui/desktop/now_playing.h"
#include "ui/player/player_overlay.h"
#include "ui/shell/my_app.h"

#include <algorithm>

namespace {

constexpr double kSecondUs = 1e6;

// Holds each key that read can set. refresh walks only the new snapshot, so a key left out here
// would vanish without being announced when the player goes.
QVariantMap stoppedProperties()
{
    return {
        {QStringLiteral("PlaybackStatus"), MediaSession::kStopped},
        {QStringLiteral("Metadata"), QVariantMap()},
        {QStringLiteral("Volume"), 1.0},
        {QStringLiteral("Rate"), 1.0},
        {QStringLiteral("CanGoNext"), false},
        {QStringLiteral("CanGoPrevious"), false},
        {QStringLiteral("CanPlay"), false},
        {QStringLiteral("CanPause"), false},
        {QStringLiteral("CanSeek"), false},
    };
}

} // namespace

MediaSession::MediaSession(MyApp &app, QObject *parent) : QObject(parent), m_app(app), m_properties(stoppedProperties())
{
    // A single shot of zero length gathers the signals of one pass of the event loop into one
    // refresh.
    m_soon.setSingleShot(true);
    m_soon.setInterval(0);
    connect(&m_soon, &QTimer::timeout, this, &MediaSession::refresh);
    // Catches values that change without a signal leading to refreshSoon, such as the duration
    // that CanSeek depends on.
    m_poll.setInterval(1000);
    connect(&m_poll, &QTimer::timeout, this, &MediaSession::refresh);
    connect(&m_app.shownPlayers(), &ShownPlayers::currentChanged, this,
            [this] { follow(m_app.shownPlayers().current()); });
    // The signal tells only of later changes, so a player already shown is picked up here.
    follow(m_app.shownPlayers().current());
}

void MediaSession::follow(PlayerOverlay *overlay)
{
    if (m_overlay)
        disconnect(m_overlay, nullptr, this, nullptr);
    m_overlay = overlay;
    // A seek asked of the previous player must not be announced with the new one's position.
    m_seekPending = false;
    if (overlay) {
        for (const auto signal : {&PlayerOverlay::statusChanged, &PlayerOverlay::pausedChanged,
                                  &PlayerOverlay::contentChanged, &PlayerOverlay::volumeChanged})
            connect(overlay, signal, this, &MediaSession::refreshSoon);
        connect(overlay->programme(), &PlayerProgrammeLine::changed, this, &MediaSession::refreshSoon);
        connect(overlay->sidePanel(), &PlayerSidePanel::changed, this, &MediaSession::refreshSoon);
        connect(overlay, &PlayerOverlay::seekRequested, this, [this] { m_seekPending = true; });
        // The position moves all the time: only the first report after a seek counts here.
        connect(overlay, &PlayerOverlay::timeChanged, this, [this] {
            if (!m_seekPending)
                return;
            m_seekPending = false;
            Q_EMIT seeked(positionUs());
        });
        m_poll.start();
    } else {
        m_poll.stop();
    }
    // Not put off like the other updates, so the change of player is announced before follow
    // returns.
    refresh();
}

void MediaSession::refreshSoon()
{
    if (!m_soon.isActive())
        m_soon.start();
}

void MediaSession::refresh()
{
    // This refresh covers one that is still waiting.
    m_soon.stop();
    const QVariantMap now = read();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (m_properties.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    // Stored before the signal goes out, so that anyone reacting to it already finds the new
    // values.
    m_properties = now;
    if (!changed.isEmpty())
        Q_EMIT propertiesChanged(changed);
}

QVariantMap MediaSession::read() const
{
    QVariantMap properties = stoppedProperties();
    if (!m_overlay)
        return properties;
    const PlayerOverlay &overlay = *m_overlay;
    properties[QStringLiteral("PlaybackStatus")] = overlay.paused() ? kPaused : kPlaying;
    properties[QStringLiteral("Metadata")] = NowPlaying::metadata(overlay, *m_app.contentBloc());
    // The player counts in percent, the property in fractions: 50 becomes 0.5.
    properties[QStringLiteral("Volume")] = overlay.volume() / 100;
    properties[QStringLiteral("Rate")] = overlay.sidePanel()->playSpeed();
    properties[QStringLiteral("CanGoNext")] = overlay.canSkip(true);
    properties[QStringLiteral("CanGoPrevious")] = overlay.canSkip(false);
    properties[QStringLiteral("CanPlay")] = true;
    properties[QStringLiteral("CanPause")] = true;
    // A live channel does not seek, nor a stream before its length is known.
    properties[QStringLiteral("CanSeek")] = overlay.hasSeekBar() && overlay.duration() > 0;
    return properties;
}

qlonglong MediaSession::positionUs() const
{
    // Seconds become whole microseconds: 12.5 gives 12500000.
    return m_overlay ? qlonglong(m_overlay->position() * kSecondUs) : 0;
}

QString MediaSession::trackId() const
{
    // With no player the metadata is empty, each step falls back to its default and the result is
    // an empty string.
    return m_properties.value(QStringLiteral("Metadata"))
        .toMap()
        .value(QStringLiteral("mpris:trackid"))
        .value<QDBusObjectPath>()
        .path();
}

void MediaSession::playPause()
{
    if (m_overlay)
        m_overlay->playPause();
}

void MediaSession::play()
{
    if (m_overlay)
        m_overlay->play();
}

void MediaSession::pause()
{
    if (m_overlay)
        m_overlay->pause();
}

void MediaSession::stop()
{
    if (m_overlay)
        m_overlay->stop();
}

void MediaSession::next()
{
    if (m_overlay)
        m_overlay->skipIfPossible(true);
}

void MediaSession::previous()
{
    if (m_overlay)
        m_overlay->skipIfPossible(false);
}

void MediaSession::seek(qlonglong offsetUs)
{
    // The stored CanSeek may be out of date between polls, so it is read anew before it decides.
    refresh();
    if (!m_overlay || !m_properties.value(QStringLiteral("CanSeek")).toBool())
        return;
    // At 110 s of 120, an offset of 15000000 aims at 125 s and so skips to the next entry if there
    // is one. At 50 s, an offset of -60000000 aims at -10 s and goes to the start.
    const double target = m_overlay->position() + double(offsetUs) / kSecondUs;
    if (target > m_overlay->duration()) {
        m_overlay->skipIfPossible(true);
        return;
    }
    m_overlay->seekTo(std::max(target, 0.0));
}

void MediaSession::setPosition(const QDBusObjectPath &trackId, qlonglong positionUs)
{
    // Brings the track id up to date, so that a position meant for a track no longer playing is
    // dropped.
    refresh();
    if (!m_overlay || !m_properties.value(QStringLiteral("CanSeek")).toBool() || trackId.path() != this->trackId())
        return;
    const double target = double(positionUs) / kSecondUs;
    // A position out of range is ignored as a whole, where seek would skip or go to the start. The
    // exact end is still accepted.
    if (target < 0 || target > m_overlay->duration())
        return;
    m_overlay->seekTo(target);
}

void MediaSession::setVolume(double volume)
{
    // The reverse of the scaling in read: 0.5 means 50 percent, passed on as a share of kMaxVolume
    // because setVolumeFraction counts from there. Negative values become silence.
    if (m_overlay)
        m_overlay->setVolumeFraction(std::max(volume, 0.0) * 100 / PlayerOverlay::kMaxVolume);
}
