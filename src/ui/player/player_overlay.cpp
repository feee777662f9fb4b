/*
 * Stands between the engine, the view and the owner. A repeating timer reads the engine, sets the
 * status the view draws and asks the owner for a retry when the watchdog says so; keys and buttons
 * become engine calls or owner callbacks. The two sides meet in the status, the pause flag and the
 * retry counts: a pause suspends the watchdog, and a skip resets all three. The overlay opens no
 * stream itself: retrying, skipping and leaving go to the owner, whose callbacks may be unset. The
 * counts belong to the app and outlive the overlay.
 */
#include "ui/player/player_overlay.h"

#include "blocs/content_bloc.h"
#include "blocs/episods_bloc.h"
#include "playback/playback_watchdog.h"
#include "playback/watch_progress.h"
#include "playback/watchdog_counters.h"
#include "repositories/player_repository.h"
#include "repositories/util_repository.h"
#include "runtime/service_registry.h"
#include "storage/storage_repository.h"
#include "ui/focus/physical_key.h"
#include "ui/shell/my_app.h"

#include <QPointer>

#include <algorithm>
#include <chrono>

using WatchProgress::wholeSeconds;

PlayerOverlay::PlayerOverlay(MyApp &app, PlayerEngine &player, PlayerOverlayContent content, PlayerOverlayOwner owner,
                             bool hideControls, QObject *parent)
    : QObject(parent), m_app(app), m_player(player), m_content(std::move(content)), m_owner(std::move(owner)),
      m_counters(app.watchdogCounters()), m_recorder(*app.contentBloc(), *app.episodsBloc()),
      m_hideControls(hideControls), m_programme(player, app.services().get<UtilRepository>(), *app.contentBloc(), this),
      m_sidePanel(player, m_window, app.services().get<PlayerRepository>(), app.services().get<StorageRepository>(),
                  m_owner.onSubtitleSize, this)
{
    // The recorder and the programme part get the content before the signals and timers are
    // connected, so the first event finds them ready.
    m_recorder.started(watchedItem());
    m_programme.show(m_content.type, m_content.channel);

    connect(&m_player, &PlayerEngine::completedChanged, this, &PlayerOverlay::onCompleted);
    // Just the start of buffering is handled here, so the spinner need not wait for a tick; the
    // watchdog moves the status on afterwards.
    connect(&m_player, &PlayerEngine::bufferingChanged, this, [this](bool buffering) {
        // At the end nothing more comes: the last picture stays, without a spinner.
        if (!buffering || m_player.completed())
            return;
        setStatus(PlayerStatus::buffering);
    });
    connect(&m_player, &PlayerEngine::positionChanged, this, &PlayerOverlay::timeChanged);
    connect(&m_player, &PlayerEngine::durationChanged, this, &PlayerOverlay::timeChanged);
    connect(&m_player, &PlayerEngine::volumeChanged, this, &PlayerOverlay::volumeChanged);

    m_watchdog.setInterval(kWatchdogMs);
    connect(&m_watchdog, &QTimer::timeout, this, &PlayerOverlay::tick);
    m_watchdog.start();
    // Single shot: one pause leads to one attempt, and a later tick decides whether another is
    // scheduled.
    m_reconnect.setSingleShot(true);
    connect(&m_reconnect, &QTimer::timeout, this, &PlayerOverlay::reconnect);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kHideControlsMs);
    connect(&m_hideTimer, &QTimer::timeout, this, [this] { setControlsVisible(false); });
    // A preview is no player the user controls.
    if (!m_hideControls)
        m_app.shownPlayers().add(this);
}

// However the player is left (its own back, its page closed or replaced, the live TV
// screen closed), the next player starts with fresh counts instead of the ones a dead
// stream used up, so it retries before it shows no signal.
PlayerOverlay::~PlayerOverlay()
{
    m_app.shownPlayers().remove(this);
    m_counters.reset();
}

// The overlay survives a change of content: status, pause flag and retry counts carry over, and
// the timers run on.
void PlayerOverlay::setContent(PlayerOverlayContent content)
{
    m_content = std::move(content);
    m_recorder.started(watchedItem());
    m_programme.show(m_content.type, m_content.channel);
    Q_EMIT contentChanged();
}

void PlayerOverlay::setWindow(QWindow *window)
{
    if (window == m_window.window())
        return;
    m_window.setWindow(window);
    // Earlier windows stay connected, so the unique flag keeps one that is set again from
    // reporting each change twice.
    if (window)
        connect(window, &QWindow::visibilityChanged, this, &PlayerOverlay::windowChanged, Qt::UniqueConnection);
    Q_EMIT windowChanged();
}

// Both are null for a live channel or a catch-up programme.
WatchRecorder::Item PlayerOverlay::watchedItem() const
{
    return {m_content.type == ContentsType::movie ? m_content.movie : nullptr,
            m_content.type == ContentsType::episod ? m_content.episode : nullptr};
}

// --- What the view shows ---

bool PlayerOverlay::showsSpinner() const
{
    return !m_pictureInPicture && m_status == PlayerStatus::buffering;
}

// An error alone is not enough: with a known duration of 5400 s this stays false, with 0 s it is
// true.
bool PlayerOverlay::showsNoSignal() const
{
    return !m_pictureInPicture && m_status == PlayerStatus::error && m_player.duration() < std::chrono::seconds(1);
}

bool PlayerOverlay::hasChannel() const
{
    return m_content.type == ContentsType::channel || m_content.type == ContentsType::program;
}

bool PlayerOverlay::showsListButton() const
{
    return m_content.type != ContentsType::movie && bool(m_owner.onShowList);
}

// A catch-up programme goes by its channel's title. A missing model gives an empty string.
QString PlayerOverlay::title() const
{
    if (hasChannel())
        return m_content.channel ? m_content.channel->title : QString();
    if (m_content.type == ContentsType::episod)
        return m_content.episode ? m_content.episode->title : QString();
    return m_content.movie ? m_content.movie->title : QString();
}

QString PlayerOverlay::channelIcon() const
{
    return hasChannel() && m_content.channel ? m_content.channel->icon.toString() : QString();
}

QString PlayerOverlay::positionText() const
{
    return UtilRepository::getTimeStrFromSeconds(wholeSeconds(m_player.position()));
}

QString PlayerOverlay::durationText() const
{
    return UtilRepository::getTimeStrFromSeconds(wholeSeconds(m_player.duration()));
}

// Keeps the fraction: 90500 ms becomes 90.5.
double PlayerOverlay::position() const
{
    return std::chrono::duration<double>(m_player.position()).count();
}

double PlayerOverlay::duration() const
{
    return std::chrono::duration<double>(m_player.duration()).count();
}

// --- The watchdog and the engine's events ---

void PlayerOverlay::tick()
{
    // The status layer is told only when what it shows changed; the no-signal
    // picture also waits on the stream's length.
    const PlayerStatus statusBefore = m_status;
    const bool noSignalBefore = showsNoSignal();
    // A pause suspends just the verdict and its retry; the reconnect steps, the programme and the
    // recorder below still get their tick.
    if (!m_paused) {
        const auto verdict = PlaybackWatchdog::tick({m_player.playing(), m_player.buffering(), m_player.duration()},
                                                    m_status, m_counters);
        // Assigned directly rather than through setStatus(), so that the comparison at the end of
        // the tick decides whether to emit.
        m_status = ReconnectBackoff::shownStatus(isLive(), m_status, verdict.status);
        if (verdict.retry && m_owner.onRetry)
            m_owner.onRetry();
    }
    // Comes after the verdict because it needs the status just set, along with whether a reconnect
    // is already waiting.
    switch (m_backoff.onTick(isLive(), m_status, m_reconnect.isActive())) {
    case ReconnectBackoff::Step::Schedule:
        m_reconnect.start(m_backoff.nextPause());
        break;
    case ReconnectBackoff::Step::Cancel:
        m_reconnect.stop();
        break;
    case ReconnectBackoff::Step::None:
        break;
    }
    m_programme.refresh();
    if (m_status != statusBefore || showsNoSignal() != noSignalBefore)
        Q_EMIT statusChanged();
    m_recorder.playing(watchedItem(), m_player.position(), m_player.duration());
}

// The attempt is noted before the owner is called, since a retry may lead back into this overlay
// through setContent().
void PlayerOverlay::reconnect()
{
    m_reconnect.stop();
    m_backoff.attempted();
    if (m_owner.onRetry)
        m_owner.onRetry();
}

void PlayerOverlay::onCompleted(bool completed)
{
    if (!completed || isLive())
        return;
    m_recorder.ended(watchedItem());
    setPaused(true);
    // The end shows as the end: whatever the stream last said (buffering at the last
    // bytes, often), the paused watchdog would keep it on screen for good.
    setStatus(PlayerStatus::playing);
    // An episode runs on into the next: the pause set above is taken back so that the watchdog
    // judges the new stream, and does so with fresh counts.
    if (m_content.type == ContentsType::episod) {
        setPaused(false);
        m_counters.reset();
        if (m_owner.onSkip)
            m_owner.onSkip(true);
    }
}

// Emits even when the status stays the same, unlike setPaused().
void PlayerOverlay::setStatus(PlayerStatus status)
{
    m_status = status;
    Q_EMIT statusChanged();
}

void PlayerOverlay::setPaused(bool paused)
{
    if (m_paused == paused)
        return;
    m_paused = paused;
    Q_EMIT pausedChanged();
}

// --- Keys and buttons ---

bool PlayerOverlay::handleKeyboard(int key)
{
    switch (PhysicalKey::Key(key)) {
    // Escape undoes one layer at a time: an open side panel, then full screen, then the player
    // itself. In picture in picture with the panel closed it does nothing.
    case PhysicalKey::Escape:
        if (m_sidePanel.isOpen())
            m_sidePanel.requestClose();
        else if (!m_pictureInPicture)
            goBack();
        return true;
    case PhysicalKey::Space:
    case PhysicalKey::MediaPlayPause:
        playPause();
        return true;
    case PhysicalKey::MediaPlay:
        play();
        return true;
    case PhysicalKey::MediaPause:
        pause();
        return true;
    case PhysicalKey::MediaStop:
        stop();
        return true;
    case PhysicalKey::MediaNext:
    case PhysicalKey::MediaPrevious:
        skipIfPossible(key == PhysicalKey::MediaNext);
        return true;
    case PhysicalKey::Right:
        seekForward();
        return true;
    case PhysicalKey::Left:
        seekBack();
        return true;
    case PhysicalKey::Up:
        volumeUp();
        return true;
    case PhysicalKey::Down:
        volumeDown();
        return true;
    case PhysicalKey::FullScreen:
        if (!m_pictureInPicture)
            toggleFullScreen();
        return true;
    case PhysicalKey::Mute:
        toggleMute();
        return true;
    default:
        return false;
    }
}

// m_paused is the overlay's own flag, flipped along with the engine. play() and pause() go by it,
// so a repeated media key does not toggle back.
void PlayerOverlay::playPause()
{
    m_player.playOrPause();
    setPaused(!m_paused);
}

void PlayerOverlay::play()
{
    if (m_paused)
        playPause();
}

void PlayerOverlay::pause()
{
    if (!m_paused)
        playPause();
}

// Unlike goBack(), this leaves in one step even from full screen and asks no question.
void PlayerOverlay::stop()
{
    leaveWindowModes();
    goBackAction();
}

// Without onSkip there is nothing to skip with; with onSkip but no canSkip, both directions count
// as open.
bool PlayerOverlay::canSkip(bool next) const
{
    if (!m_owner.onSkip)
        return false;
    return !m_owner.canSkip || m_owner.canSkip(next);
}

void PlayerOverlay::skipIfPossible(bool next)
{
    if (canSkip(next))
        skip(next);
}

// The old item's state is cleared before the owner acts: a pause left on would keep the watchdog
// from judging the new stream, and used-up counts would cut its retries short.
void PlayerOverlay::skip(bool next)
{
    setPaused(false);
    m_counters.reset();
    setStatus(PlayerStatus::buffering);
    if (m_owner.onSkip)
        m_owner.onSkip(next);
}

void PlayerOverlay::seekForward()
{
    Q_EMIT seekRequested();
    PlayerRepository::seekForward(m_player);
}

void PlayerOverlay::seekBack()
{
    Q_EMIT seekRequested();
    PlayerRepository::seekPreview(m_player);
}

// Seconds from the view become whole microseconds: 12.5 is 12,500,000, and anything finer is cut
// off.
void PlayerOverlay::seekTo(double seconds)
{
    Q_EMIT seekRequested();
    m_player.seek(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds)));
}

void PlayerOverlay::volumeUp()
{
    if (m_player.volume() < kMaxVolume)
        PlayerRepository::volumUp(m_player);
}

void PlayerOverlay::volumeDown()
{
    if (m_player.volume() > 0)
        PlayerRepository::volumDown(m_player);
}

// 0.25 sets a quarter of kMaxVolume; 1.3 is held to 1 and sets all of it.
void PlayerOverlay::setVolumeFraction(double fraction)
{
    m_player.setVolume(std::clamp(fraction, 0.0, 1.0) * kMaxVolume);
}

// Muting is volume 0 with the old level remembered: 70 goes to 0 and comes back as 70. If the
// volume is 0 and no level above 0 was remembered, it comes back as 100.
void PlayerOverlay::toggleMute()
{
    if (m_player.volume() > 0) {
        m_volumeBeforeMute = m_player.volume();
        m_player.setVolume(0);
    } else {
        m_player.setVolume(m_volumeBeforeMute > 0 ? m_volumeBeforeMute : 100);
    }
}

// The choice may arrive after the overlay is gone; the QPointer is null by then and the choice is
// dropped. chooseAudio() does the same.
void PlayerOverlay::chooseSubtitle()
{
    QPointer<PlayerOverlay> self(this);
    m_app.services().get<PlayerRepository>().setSubtitle(m_app.dialogs(), m_player, [self](const MediaTrack &track) {
        if (self)
            self->m_player.setSubtitleTrack(track);
    });
}

void PlayerOverlay::chooseAudio()
{
    QPointer<PlayerOverlay> self(this);
    m_app.services().get<PlayerRepository>().setAutioTrack(m_app.dialogs(), m_player, [self](const MediaTrack &track) {
        if (self)
            self->m_player.setAudioTrack(track);
    });
}

void PlayerOverlay::showList()
{
    if (m_owner.onShowList)
        m_owner.onShowList();
}

// The first call in full screen just leaves full screen. After that a live channel closes at once,
// while other content asks first, and the player stays unless the user confirms.
void PlayerOverlay::goBack()
{
    if (m_window.isFullScreen()) {
        m_window.setFullScreen(false);
        Q_EMIT windowChanged();
        return;
    }
    if (isLive()) {
        goBackAction();
        return;
    }
    const AppStrings &strings = m_app.strings();
    QPointer<PlayerOverlay> self(this);
    m_app.dialogs().showPlayerAlert(strings.text(QStringLiteral("stop_playback")),
                                    strings.text(QStringLiteral("stop_playback_desc")), [self] {
                                        if (self)
                                            self->goBackAction();
                                    });
}

// The engine may be shared and live on, so the speed and the picture shape are put back for its
// next use. onBack comes last because a channel player may dispose the engine in it.
void PlayerOverlay::goBackAction()
{
    m_sidePanel.undoFourByThree();
    m_player.setRate(1);
    if (m_owner.onBack)
        m_owner.onBack();
}

// Picture in picture ends first, and full screen is checked after that, on the window as it then
// is.
void PlayerOverlay::leaveWindowModes()
{
    if (m_pictureInPicture)
        setPictureInPicture(false);
    if (m_window.isFullScreen()) {
        m_window.setFullScreen(false);
        Q_EMIT windowChanged();
    }
}

void PlayerOverlay::toggleFullScreen()
{
    m_window.setFullScreen(!m_window.isFullScreen());
    Q_EMIT windowChanged();
}

// While the list is shown, pointerActivity() brings up no controls; those already visible are
// hidden here at once.
void PlayerOverlay::setListShown(bool shown)
{
    m_listShown = shown;
    if (shown)
        pointerLeft();
}

void PlayerOverlay::pointerActivity()
{
    if (m_hideControls || m_listShown || m_controlsVisible)
        return;
    setControlsVisible(true);
    m_hideTimer.start();
}

void PlayerOverlay::pointerLeft()
{
    m_hideTimer.stop();
    setControlsVisible(false);
}

void PlayerOverlay::setControlsVisible(bool visible)
{
    if (m_controlsVisible == visible)
        return;
    m_controlsVisible = visible;
    Q_EMIT controlsVisibleChanged();
}

// A repeated call with the same value returns early, so the owner hears of real changes alone.
void PlayerOverlay::setPictureInPicture(bool on)
{
    if (on == m_pictureInPicture)
        return;
    m_pictureInPicture = on;
    if (on) {
        // Full screen ends before the small window is set up; the corner is the one chosen in the
        // side panel.
        m_window.setFullScreen(false);
        m_window.enterPictureInPicture(PlayerWindow::Corner(m_sidePanel.pipCorner()));
    } else {
        m_window.leavePictureInPicture();
    }
    setControlsVisible(false);
    Q_EMIT pictureInPictureChanged();
    // The spinner and the no-signal picture stay off in picture in picture.
    Q_EMIT statusChanged();
    Q_EMIT windowChanged();
    if (m_owner.onPictureMode)
        m_owner.onPictureMode(on);
}
