#include "ui/player/player_overlay.h"

#include "blocs/content_bloc.h"
#include "blocs/episods_bloc.h"
#include "playback/playback_watchdog.h"
#include "playback/watch_progress.h"
#include "playback/watchdog_counters.h"
#include "repositories/player_repository.h"
#include "repositories/util_repository.h"
#include "runtime/service_registry.h"
#include "storage/storage_keys.h"
#include "storage/storage_repository.h"
#include "ui/focus/physical_key.h"
#include "ui/shell/my_app.h"

#include <QDateTime>

#include <chrono>
#include <cmath>

namespace {

using WatchProgress::wholeSeconds;

qint64 epoch(const QString &text)
{
    return text.toLongLong();
}

} // namespace

PlayerOverlay::PlayerOverlay(MyApp &app, PlayerEngine &player, PlayerOverlayContent content, PlayerOverlayOwner owner,
                             bool hideControls, QObject *parent)
    : QObject(parent), m_app(app), m_player(player), m_content(std::move(content)), m_owner(std::move(owner)),
      m_counters(app.watchdogCounters()), m_recorder(*app.contentBloc(), *app.episodsBloc()),
      m_hideControls(hideControls), m_now([] { return QDateTime::currentSecsSinceEpoch(); })
{
    m_recorder.started(watchedItem());
    const auto &repository = m_app.services().get<PlayerRepository>();
    m_subtitleSize = std::max(repository.getSubtitleSize(), kMinSubtitleSize);
    m_pipCorner = PlayerWindow::cornerOf(repository.getPicturePostion());
    holdChannel();

    connect(&m_player, &PlayerEngine::completedChanged, this, &PlayerOverlay::onCompleted);
    connect(&m_player, &PlayerEngine::bufferingChanged, this, [this](bool buffering) {
        // At the end nothing more comes: the last picture stays, without a spinner.
        if (!buffering || m_player.completed())
            return;
        m_status = PlayerStatus::buffering;
        Q_EMIT changed();
    });
    connect(&m_player, &PlayerEngine::positionChanged, this, &PlayerOverlay::timeChanged);
    connect(&m_player, &PlayerEngine::durationChanged, this, &PlayerOverlay::timeChanged);
    connect(&m_player, &PlayerEngine::volumeChanged, this, &PlayerOverlay::volumeChanged);

    m_watchdog.setInterval(kWatchdogMs);
    connect(&m_watchdog, &QTimer::timeout, this, &PlayerOverlay::tick);
    m_watchdog.start();
    m_reconnect.setSingleShot(true);
    connect(&m_reconnect, &QTimer::timeout, this, &PlayerOverlay::reconnect);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kHideControlsMs);
    connect(&m_hideTimer, &QTimer::timeout, this, [this] { setControlsVisible(false); });
}

// However the player is left (its own back, its page closed or replaced, the live TV
// screen closed), the next player starts with fresh counts instead of the ones a dead
// stream used up, so it retries before it shows no signal.
PlayerOverlay::~PlayerOverlay()
{
    m_counters.reset();
}

void PlayerOverlay::setContent(PlayerOverlayContent content)
{
    m_content = std::move(content);
    m_recorder.started(watchedItem());
    holdChannel();
    Q_EMIT changed();
}

void PlayerOverlay::setWindow(QWindow *window)
{
    if (window == m_window.window())
        return;
    m_window.setWindow(window);
    if (window)
        connect(window, &QWindow::visibilityChanged, this, &PlayerOverlay::changed, Qt::UniqueConnection);
    Q_EMIT changed();
}

// --- What the view shows ---

bool PlayerOverlay::showsSpinner() const
{
    return !m_pictureInPicture && m_status == PlayerStatus::buffering;
}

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

bool PlayerOverlay::currentProgrammeOnAir() const
{
    if (!m_current)
        return false;
    const qint64 now = m_now();
    return epoch(m_current->startTimestamp) < now && now < epoch(m_current->stopTimestamp);
}

QString PlayerOverlay::programmeLine(const ProgramModelPtr &programme) const
{
    if (!programme)
        return QString();
    return m_app.services().get<UtilRepository>().getProgramTime(programme->startTimestamp) + QStringLiteral("   ")
           + UtilRepository::decodeBase64(programme->title);
}

QString PlayerOverlay::currentProgrammeText() const
{
    return programmeLine(m_current);
}

QString PlayerOverlay::nextProgrammeText() const
{
    return programmeLine(m_next);
}

PlayerOverlay::Indicator PlayerOverlay::indicator() const
{
    if (!isLive())
        return Times;
    if (!m_current)
        return LiveLine;
    const qint64 now = m_now();
    const bool within = epoch(m_current->startTimestamp) <= now && now <= epoch(m_current->stopTimestamp);
    return within ? LiveProgress : LiveLine;
}

double PlayerOverlay::programmeProgress() const
{
    if (!m_current)
        return 0;
    const qint64 start = epoch(m_current->startTimestamp);
    const qint64 stop = epoch(m_current->stopTimestamp);
    if (stop <= start)
        return 0;
    return std::clamp(double(m_now() - start) / double(stop - start), 0.0, 1.0);
}

QString PlayerOverlay::programmeStartText() const
{
    return m_current ? m_app.services().get<UtilRepository>().getProgramTime(m_current->startTimestamp) : QString();
}

QString PlayerOverlay::programmeStopText() const
{
    return m_current ? m_app.services().get<UtilRepository>().getProgramTime(m_current->stopTimestamp) : QString();
}

QString PlayerOverlay::positionText() const
{
    return UtilRepository::getTimeStrFromSeconds(wholeSeconds(m_player.position()));
}

QString PlayerOverlay::durationText() const
{
    return UtilRepository::getTimeStrFromSeconds(wholeSeconds(m_player.duration()));
}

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
    if (!m_paused) {
        const auto verdict = PlaybackWatchdog::tick({m_player.playing(), m_player.buffering(), m_player.duration()},
                                                    m_status, m_counters);
        m_status = ReconnectBackoff::shownStatus(isLive(), m_status, verdict.status);
        if (verdict.retry && m_owner.onRetry)
            m_owner.onRetry();
    }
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
    const auto width = m_player.videoWidth();
    const auto height = m_player.videoHeight();
    m_videoSizeText = width && height ? QStringLiteral("%1 x %2").arg(*width).arg(*height) : QString();
    updateProgrammes();
    Q_EMIT changed();
    m_recorder.playing(watchedItem(), m_player.position(), m_player.duration());
}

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
    m_paused = true;
    // The end shows as the end: whatever the stream last said (buffering at the last
    // bytes, often), the paused watchdog would keep it on screen for good.
    m_status = PlayerStatus::playing;
    Q_EMIT changed();
    if (m_content.type == ContentsType::episod) {
        m_paused = false;
        m_counters.reset();
        if (m_owner.onSkip)
            m_owner.onSkip(true);
    }
}

WatchRecorder::Item PlayerOverlay::watchedItem() const
{
    return {m_content.type == ContentsType::movie ? m_content.movie : nullptr,
            m_content.type == ContentsType::episod ? m_content.episode : nullptr};
}

void PlayerOverlay::holdChannel()
{
    if (m_content.type == ContentsType::channel) {
        const QString id = m_content.channel ? m_content.channel->id : QString();
        if (id != m_heldChannelId || !m_content.channel) {
            m_heldChannelId = id;
            m_programmes = m_content.channel ? m_content.channel->programs : QList<ProgramModelPtr>();
        }
    }
    updateProgrammes();
}

void PlayerOverlay::updateProgrammes()
{
    m_current = m_next = nullptr;
    if (m_content.type == ContentsType::channel) {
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
    } else if (m_content.type == ContentsType::program) {
        const auto &state = m_app.contentBloc()->state();
        const auto &programmes = state.programs ? *state.programs : QList<ProgramModelPtr>();
        const int index = state.selectedProgramIndex;
        if (index >= 0 && index < programmes.size()) {
            m_current = programmes[index];
            if (index + 1 < programmes.size())
                m_next = programmes[index + 1];
        }
    }
}

// --- Keys and buttons ---

bool PlayerOverlay::handleKeyboard(int key)
{
    switch (PhysicalKey::Key(key)) {
    case PhysicalKey::Escape:
        if (m_sidePanelOpen)
            Q_EMIT sidePanelCloseRequested();
        else if (!m_pictureInPicture)
            goBack();
        return true;
    case PhysicalKey::Space:
    case PhysicalKey::MediaPlayPause:
        playPause();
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

void PlayerOverlay::playPause()
{
    m_player.playOrPause();
    m_paused = !m_paused;
    Q_EMIT changed();
}

void PlayerOverlay::skip(bool next)
{
    m_paused = false;
    m_status = PlayerStatus::buffering;
    m_counters.reset();
    Q_EMIT changed();
    if (m_owner.onSkip)
        m_owner.onSkip(next);
}

void PlayerOverlay::seekForward()
{
    PlayerRepository::seekForward(m_player);
}

void PlayerOverlay::seekBack()
{
    PlayerRepository::seekPreview(m_player);
}

void PlayerOverlay::seekTo(double seconds)
{
    m_player.seek(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds)));
}

void PlayerOverlay::volumeUp()
{
    if (m_player.volume() < kMaxVolume)
        PlayerRepository::volumUp(m_player);
    Q_EMIT changed();
}

void PlayerOverlay::volumeDown()
{
    if (m_player.volume() > 0)
        PlayerRepository::volumDown(m_player);
    Q_EMIT changed();
}

void PlayerOverlay::setVolumeFraction(double fraction)
{
    m_player.setVolume(std::clamp(fraction, 0.0, 1.0) * kMaxVolume);
}

void PlayerOverlay::toggleMute()
{
    if (m_player.volume() > 0) {
        m_volumeBeforeMute = m_player.volume();
        m_player.setVolume(0);
    } else {
        m_player.setVolume(m_volumeBeforeMute > 0 ? m_volumeBeforeMute : 100);
    }
}

void PlayerOverlay::chooseSubtitle()
{
    QPointer<PlayerOverlay> self(this);
    m_app.services().get<PlayerRepository>().setSubtitle(m_app.dialogs(), m_player, [self](const MediaTrack &track) {
        if (!self)
            return;
        self->m_player.setSubtitleTrack(track);
        Q_EMIT self->changed();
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

void PlayerOverlay::goBack()
{
    if (m_window.isFullScreen()) {
        m_window.setFullScreen(false);
        Q_EMIT changed();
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

void PlayerOverlay::goBackAction()
{
    if (m_aspect == PlayerWindow::FourByThree) {
        m_aspect = PlayerWindow::SixteenByNine;
        m_window.setAspect(PlayerWindow::SixteenByNine);
    }
    m_player.setRate(1);
    if (m_owner.onBack)
        m_owner.onBack();
}

void PlayerOverlay::toggleFullScreen()
{
    m_window.setFullScreen(!m_window.isFullScreen());
    Q_EMIT changed();
}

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
    Q_EMIT changed();
}

// --- The side panel and picture-in-picture ---

void PlayerOverlay::choosePlaySpeed(double speed)
{
    if (speed == m_playSpeed)
        return;
    m_player.setRate(speed);
    m_playSpeed = speed;
    Q_EMIT changed();
}

void PlayerOverlay::choosePipCorner(int corner)
{
    const int chosen = PlayerWindow::cornerOf(corner);
    if (chosen == m_pipCorner)
        return;
    m_pipCorner = chosen;
    m_app.services().get<StorageRepository>().saveCoreData(StorageKeys::pipPosition, QString::number(chosen));
    Q_EMIT changed();
}

void PlayerOverlay::chooseSubtitleSize(double size)
{
    m_subtitleSize = std::clamp(size, kMinSubtitleSize, kMaxSubtitleSize);
    // Stored as a decimal text such as "44.0".
    m_app.services().get<StorageRepository>().saveCoreData(StorageKeys::subtitleSize,
                                                           QString::number(m_subtitleSize, 'f', 1));
    Q_EMIT changed();
    if (m_owner.onSubtitleSize)
        m_owner.onSubtitleSize(m_subtitleSize);
}

void PlayerOverlay::chooseAspect(int mode)
{
    const int chosen = mode == PlayerWindow::FourByThree ? PlayerWindow::FourByThree : PlayerWindow::SixteenByNine;
    if (chosen == m_aspect)
        return;
    m_aspect = chosen;
    m_window.setAspect(PlayerWindow::Aspect(chosen));
    Q_EMIT changed();
}

void PlayerOverlay::setPictureInPicture(bool on)
{
    if (on == m_pictureInPicture)
        return;
    m_pictureInPicture = on;
    if (on) {
        m_window.setFullScreen(false);
        m_window.enterPictureInPicture(PlayerWindow::Corner(m_pipCorner));
    } else {
        m_window.leavePictureInPicture();
    }
    setControlsVisible(false);
    Q_EMIT changed();
    if (m_owner.onPictureMode)
        m_owner.onPictureMode(on);
}
