/*
 * Opens a channel's live stream or an archived programme on an engine and keeps the overlay in
 * step with it. The constructor settles which engine to use and then runs rebuild(), the path that
 * a new channel, a retry and a programme skip take too. There checkStream() opens what streamUrl()
 * works out, the flags decide between play and pause, and placeOverlay() makes, updates or removes
 * the overlay. The overlay's callbacks lead back here: in catch-up mode a skip moves the selection
 * in the app's content state and rebuilds, while a live skip goes to the owner.
 */
#include "ui/player/channel_player.h"

#include "blocs/content_bloc.h"
#include "playback/stream_media.h"
#include "repositories/m3u_catch_up.h"
#include "repositories/player_repository.h"
#include "runtime/service_registry.h"
#include "ui/player/player_overlay.h"
#include "ui/shell/my_app.h"

#include <QDateTime>

ChannelPlayer::ChannelPlayer(MyApp &app, PlayerEngine *player, ChannelModelPtr channel, Options options,
                             ChannelPlayerOwner owner, QObject *parent)
    : QObject(parent), m_app(app), m_player(player), m_channel(std::move(channel)), m_options(options),
      m_owner(std::move(owner))
{
    // m_player points to either engine; m_ownPlayer is set just when the engine was made here. The
    // destructor goes by m_ownPlayer, so a shared engine is not disposed with this view.
    if (!m_player) {
        m_ownPlayer = m_app.createPlayer(PlayerConfiguration::defaultConfiguration());
        m_player = m_ownPlayer.get();
    }
    m_subtitleSize = m_app.services().get<PlayerRepository>().getSubtitleSize();
    applySubtitleLook();
    rebuild();
}

// Leaving the overlay to QObject's deletion of children would be too late: that runs after the
// members, m_ownPlayer among them, are destroyed.
ChannelPlayer::~ChannelPlayer()
{
    // The overlay watches the engine: it goes first.
    delete m_overlay;
    if (m_ownPlayer)
        m_ownPlayer->dispose();
}

// Both flags are needed to play: autoPlay without showVideo ends in a pause. Play or pause is
// applied even when checkStream() left the engine as it was.
void ChannelPlayer::rebuild(ChannelModelPtr channel, bool autoPlay, bool showVideo)
{
    m_channel = std::move(channel);
    m_options.autoPlay = autoPlay;
    m_options.showVideo = showVideo;
    checkStream();
    if (m_options.autoPlay && m_options.showVideo)
        m_player->play();
    else
        m_player->pause();
    placeOverlay();
}

// Empty means there is nothing to open: no channel, or a catch-up selection outside the list on an
// account that is not M3U.
QString ChannelPlayer::streamUrl() const
{
    if (!m_channel)
        return QString();
    const auto &repository = m_app.services().get<PlayerRepository>();
    const bool m3u = repository.account().isM3uPlaylist;
    if (m_options.contentType == ContentsType::program) {
        const auto &state = m_app.contentBloc()->state();
        // Until the programmes have come an empty list stands in, so the range check below turns
        // down index 0 as well.
        const auto &programmes = state.programs ? *state.programs : QList<ProgramModelPtr>();
        const int index = state.selectedProgramIndex;
        if (index < 0 || index >= programmes.size())
            return m3u ? m_channel->m3uUrl.toString() : QString();
        if (!m3u)
            return repository.getProgramPlayUrl(m_channel->id, *programmes[index]);
        // An M3U channel reaches its archive the way its catchup attributes say; one that
        // names none plays its live stream.
        const QString archive = M3uCatchUpUrl::build(
            m_channel->catchUp, m_channel->m3uUrl.toString(), programmes[index]->startTimestamp.toLongLong(),
            programmes[index]->stopTimestamp.toLongLong(), QDateTime::currentSecsSinceEpoch());
        return archive.isEmpty() ? m_channel->m3uUrl.toString() : archive;
    }
    return repository.liveStream(*m_channel).url;
}

// A URL that is not empty also proves that m_channel is set, which the open() call relies on.
void ChannelPlayer::checkStream()
{
    const QString url = streamUrl();
    if (url.isEmpty())
        return;
    const QList<MediaItem> loaded = m_player->medias();
    if (m_player->playing() && !loaded.isEmpty() && loaded.first().url == url)
        return;
    m_player->open(
        StreamMedia::of(url, m_channel->streamHeaders, m_app.services().get<PlayerRepository>().account().userAgent));
    // The engine may be shared, so a subtitle track picked for the last stream must not carry over
    // to this one.
    m_player->setSubtitleTrack(MediaTrack::autoTrack());
}

void ChannelPlayer::placeOverlay()
{
    const PlayerOverlayContent content{m_options.contentType, nullptr, nullptr, m_channel};
    if (!m_options.showVideo) {
        // A black area: no overlay, no watchdog.
        if (m_overlay) {
            // The QPointer is null after this, so whoever reads overlay() on the signal gets null.
            delete m_overlay;
            Q_EMIT overlayChanged();
        }
        return;
    }
    if (m_overlay) {
        m_overlay->setContent(content);
        return;
    }
    PlayerOverlayOwner owner;
    owner.onBack = [this] {
        if (m_options.disposePlayerOnBack)
            m_player->dispose();
        if (m_backDone)
            return;
        // Set before the owner is called, so its onBack runs once even if going back is asked for
        // again meanwhile.
        m_backDone = true;
        if (m_owner.onBack)
            m_owner.onBack();
    };
    owner.onSkip = [this](bool next) {
        if (m_options.contentType == ContentsType::program)
            skipProgramme(next);
        else if (m_owner.onSkip)
            m_owner.onSkip(next);
    };
    owner.canSkip = [this](bool next) {
        if (m_options.contentType == ContentsType::program) {
            // A programme without archive cannot be played: the button only says so.
            const int target = programmeSkipTarget(next);
            return target >= 0 && (*m_app.contentBloc()->state().programs)[target]->hasArchive;
        }
        // A live owner that gives onSkip without canSkip counts as able to skip both ways.
        return m_owner.canSkip ? m_owner.canSkip(next) : bool(m_owner.onSkip);
    };
    owner.onRetry = [this] {
        if (m_owner.onRetry)
            m_owner.onRetry();
    };
    owner.onPictureMode = [this](bool on) {
        if (m_owner.onPictureMode)
            m_owner.onPictureMode(on);
    };
    owner.onSubtitleSize = [this](double size) {
        m_subtitleSize = size;
        applySubtitleLook();
    };
    m_overlay = new PlayerOverlay(m_app, *m_player, content, std::move(owner), m_options.hideControls, this);
    Q_EMIT overlayChanged();
}

// Of 5 programmes, index 2 leads to 3 or 1, index 4 has no next and index 0 no previous. With
// nothing selected (-1), next gives 0 if there is a list; without one, -1 >= 0 - 1 holds and the
// result is -1.
int ChannelPlayer::programmeSkipTarget(bool next) const
{
    const auto &state = m_app.contentBloc()->state();
    const qsizetype count = state.programs ? state.programs->size() : 0;
    const int index = state.selectedProgramIndex;
    if ((next && index >= count - 1) || (!next && index < 1))
        return -1;
    return next ? index + 1 : index - 1;
}

void ChannelPlayer::skipProgramme(bool next)
{
    const int target = programmeSkipTarget(next);
    if (target < 0)
        return;
    const auto &programmes = *m_app.contentBloc()->state().programs;
    if (!programmes[target]->hasArchive) {
        m_app.dialogs().showToast(kNoArchive);
        return;
    }
    // The selection goes first, because rebuild() finds the programme to play through it.
    m_app.contentBloc()->selectProgram(target);
    rebuild();
}

// The size is held here since the overlay can change it; colours and the on/off setting are read
// from the repository on each call.
void ChannelPlayer::applySubtitleLook()
{
    const auto &repository = m_app.services().get<PlayerRepository>();
    m_player->setSubtitleStyle(m_subtitleSize, repository.getSubtitleColor(false), repository.getSubtitleColor(true),
                               repository.getSubtitleEnabled());
}
