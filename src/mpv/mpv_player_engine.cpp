// One file on purpose: one class around one mpv handle; its set-up and library are in mpv_options, mpv_library.
#include "mpv/mpv_player_engine.h"

#include "mpv/mpv_library.h"
#include "mpv/mpv_log.h"
#include "mpv/mpv_options.h"

#include <QMetaObject>
#include <QThread>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// reply_userdata of loadfile commands, so that a refused one is noticed.
constexpr quint64 kLoadCommand = 1000;

// These ids go to mpv as reply_userdata and come back with a property's changes, where
// handleProperty() switches on them. Counting starts at 1 because the engine's other asynchronous
// calls pass 0.
enum Observed : quint64 {
    Pause = 1,
    EofReached,
    TimePos,
    Duration,
    Volume,
    Speed,
    PausedForCache,
    Seeking,
    Width,
    Height,
    TrackList,
    Aid,
    Sid,
    HwdecCurrent,
};

// The format decides what type mpv delivers, and handleProperty() casts the data to that type
// unchecked in most cases. Changing a format here means changing the matching cast there.
const struct {
    Observed id;
    const char *name;
    mpv_format format;
} kObserved[] = {
    {Pause, "pause", MPV_FORMAT_FLAG},
    {EofReached, "eof-reached", MPV_FORMAT_FLAG},
    {TimePos, "time-pos", MPV_FORMAT_DOUBLE},
    {Duration, "duration", MPV_FORMAT_DOUBLE},
    {Volume, "volume", MPV_FORMAT_DOUBLE},
    {Speed, "speed", MPV_FORMAT_DOUBLE},
    {PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG},
    {Seeking, "seeking", MPV_FORMAT_FLAG},
    {Width, "width", MPV_FORMAT_INT64},
    {Height, "height", MPV_FORMAT_INT64},
    {TrackList, "track-list", MPV_FORMAT_NODE},
    {Aid, "aid", MPV_FORMAT_STRING},
    {Sid, "sid", MPV_FORMAT_STRING},
    {HwdecCurrent, "hwdec-current", MPV_FORMAT_STRING},
};

// Rounds to the nearest microsecond instead of cutting off: 0.0000016 s becomes 2, not 1.
std::chrono::microseconds fromSeconds(double seconds)
{
    return std::chrono::microseconds(std::llround(seconds * 1e6));
}

// Gives null for a node that is no map or lacks the key. The result points into mpv's own node, so
// it must not be kept beyond the event that carried it.
const mpv_node *mapValue(const mpv_node &map, const char *key)
{
    if (map.format != MPV_FORMAT_NODE_MAP)
        return nullptr;
    for (int i = 0; i < map.u.list->num; ++i) {
        if (qstrcmp(map.u.list->keys[i], key) == 0)
            return &map.u.list->values[i];
    }
    return nullptr;
}

// A missing or non-text entry gives nullopt, which stays distinct from a text that is present but
// empty. The text is copied, so it may outlive the node.
std::optional<QString> textValue(const mpv_node &map, const char *key)
{
    const mpv_node *value = mapValue(map, key);
    if (!value || value->format != MPV_FORMAT_STRING)
        return std::nullopt;
    return QString::fromUtf8(value->u.string);
}

// Writes #AARRGGBB. Padding keeps the alpha digits: 0x00ffffff prints as "ffffff" and becomes
// "#00FFFFFF"; with six digits mpv would take the colour as opaque.
QByteArray colourText(quint32 argb)
{
    return '#' + QByteArray::number(argb, 16).rightJustified(8, '0').toUpper();
}

} // namespace

// A step that fails leaves its reason in m_startError and m_handle empty, and the local handle
// frees the instance on return. The other methods check for an empty handle, and open() reports
// the stored reason. Options are applied before mpv_initialize() because mpv accepts some of them
// only until then.
MpvPlayerEngine::MpvPlayerEngine(const PlayerConfiguration &configuration, QObject *parent)
    : PlayerEngine(parent), m_configuration(configuration)
{
    // The first engine loads libmpv; without it the app still runs, and plays nothing.
    if (const MpvLibrary &library = MpvLibrary::instance(); !library.isLoaded()) {
        m_startError = library.error();
        return;
    }
    std::shared_ptr<MpvHandle> handle = MpvHandle::create();
    if (!handle) {
        m_startError = QStringLiteral("libmpv could not be created");
        return;
    }
    QString failed;
    if (!MpvOptions::apply(handle->get(), configuration, &failed)) {
        m_startError = QStringLiteral("libmpv refused the option %1").arg(failed);
        return;
    }
    if (const int error = libmpv().mpv_initialize(handle->get()); error < 0) {
        m_startError =
            QStringLiteral("libmpv did not start: %1").arg(QString::fromUtf8(libmpv().mpv_error_string(error)));
        return;
    }
    for (const auto &property : kObserved)
        libmpv().mpv_observe_property(handle->get(), property.id, property.name, property.format);
    m_handle = std::move(handle);
    libmpv().mpv_set_wakeup_callback(m_handle->get(), &MpvPlayerEngine::wakeUp, this);
}

// Runs the one-time initialisation in MpvLibrary::instance() ahead of need. An engine created
// meanwhile waits for that same initialisation instead of loading the library twice.
void MpvPlayerEngine::loadLibraryInBackground()
{
    // A thread of its own: the pool's threads are busy sorting a new catalogue just then.
    QThread *loading = QThread::create([] { libmpv(); });
    // Nobody keeps a pointer to the thread, so it deletes itself when it has finished.
    QObject::connect(loading, &QThread::finished, loading, &QObject::deleteLater);
    loading->start(QThread::LowPriority);
}

MpvPlayerEngine::~MpvPlayerEngine()
{
    dispose();
}

// mpv forbids calls to its API from inside this callback, so it does no more than queue
// drainEvents() on the engine's own thread.
void MpvPlayerEngine::wakeUp(void *engine)
{
    // Called on an mpv thread; one queued drain at a time is enough.
    auto *self = static_cast<MpvPlayerEngine *>(engine);
    if (!self->m_wakeupQueued.exchange(true))
        QMetaObject::invokeMethod(self, &MpvPlayerEngine::drainEvents, Qt::QueuedConnection);
}

// A second call returns at once, so the engine may be disposed of before its destructor does the
// same. Without a handle, later property changes and seeks do nothing.
void MpvPlayerEngine::dispose()
{
    if (!m_handle)
        return;
    // After this returns mpv calls wakeUp no more; a drain already queued finds no handle.
    libmpv().mpv_set_wakeup_callback(m_handle->get(), nullptr, nullptr);
    // Dropping the handle does not end playback while a renderer still shares the instance, so mpv
    // is told to stop first.
    const char *stop[] = {"stop", nullptr};
    libmpv().mpv_command_async(m_handle->get(), 0, stop);
    // The video renderer may still hold the instance; the last holder frees it.
    m_handle.reset();
    m_waiting.reset();
    m_active = false;
    settle();
}

void MpvPlayerEngine::drainEvents()
{
    // Cleared before the queue is read: an event that arrives during the loop can then queue
    // another drain. Clearing it afterwards could lose a wake-up that came just after the last
    // read.
    m_wakeupQueued = false;
    // Kept alive here in case a slot disposes of the engine while events are handled.
    const std::shared_ptr<MpvHandle> handle = m_handle;
    while (handle && m_handle) {
        // A timeout of 0 returns at once, with MPV_EVENT_NONE when the queue is empty. The event's
        // memory is valid until the next mpv_wait_event() on this handle, so handlers copy what
        // they keep.
        const mpv_event *event = libmpv().mpv_wait_event(handle->get(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvPlayerEngine::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        // Width, height and decoder are passed on even without a value, with null data, because
        // their old value has to be cleared. The other properties keep the last value they had.
        const auto *property = static_cast<const mpv_event_property *>(event.data);
        // Values of a property that has none yet (before a file is loaded) are not read.
        if (property->format != MPV_FORMAT_NONE)
            handleProperty(event.reply_userdata, property->data, property->format);
        else if (event.reply_userdata == Width || event.reply_userdata == Height
                 || event.reply_userdata == HwdecCurrent)
            handleProperty(event.reply_userdata, nullptr, MPV_FORMAT_NONE);
        break;
    }
    // m_loadsInFlight counts loadfile commands whose file has not started. Opening B while A plays
    // makes it 1, so A's end is ignored below; B's start brings it back to 0. The check for zero
    // covers files that mpv starts without a command from here, as after a redirect.
    case MPV_EVENT_START_FILE:
        if (m_loadsInFlight > 0)
            --m_loadsInFlight;
        break;
    case MPV_EVENT_COMMAND_REPLY:
        // A refused loadfile brings no start event, so its count is taken back here. The error is
        // reported when no other load is still on its way.
        if (event.reply_userdata == kLoadCommand && event.error < 0) {
            if (m_loadsInFlight > 0)
                --m_loadsInFlight;
            if (m_loadsInFlight == 0)
                fail(event.error);
        }
        break;
    case MPV_EVENT_FILE_LOADED:
        Q_EMIT fileLoaded();
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // mpv sends this event after seeks too; m_loading limits firstFrame() to the first one
        // after an open.
        if (m_loading) {
            m_loading = false;
            settle();
            Q_EMIT firstFrame();
        }
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        // The end of a file that a newer open replaced says nothing about the new one.
        if (m_loadsInFlight > 0 || end->reason == MPV_END_FILE_REASON_REDIRECT)
            break;
        if (end->reason == MPV_END_FILE_REASON_ERROR) {
            fail(end->error);
        } else {
            // A stopped file ends up here without an error. Playing to the end normally does not,
            // because the keep-open option holds the file at its last frame and eof-reached
            // reports it instead.
            m_active = false;
            m_loading = false;
            settle();
        }
        break;
    }
    default:
        break;
    }
}

// The state is settled before errorOccurred() goes out, so a slot finds the engine inactive. The
// signal comes last: a slot that opens another media must not have its new state overwritten here.
void MpvPlayerEngine::fail(int error)
{
    m_active = false;
    m_loading = false;
    settle();
    const QString url = m_medias.isEmpty() ? QString() : m_medias.first().url;
    // Without the address: an Xtream address carries the account's password.
    qCDebug(lcMpv) << "playback failed:" << libmpv().mpv_error_string(error);
    Q_EMIT errorOccurred(
        QStringLiteral("Cannot play %1: %2").arg(url, QString::fromUtf8(libmpv().mpv_error_string(error))));
}

// data points to the type that format names: int for a flag, double, int64_t, a char pointer or a
// node. It is null for width, height and decoder without a value, so those cases look at format
// before reading it; the two lambdas read nothing until called.
void MpvPlayerEngine::handleProperty(quint64 id, const void *data, int format)
{
    const auto flag = [data] { return *static_cast<const int *>(data) != 0; };
    const auto number = [data] { return *static_cast<const double *>(data); };
    switch (id) {
    case Pause:
        m_paused = flag();
        settle();
        break;
    case EofReached:
        if (m_completed != flag()) {
            m_completed = flag();
            settle();
            Q_EMIT completedChanged(m_completed);
        }
        break;
    case TimePos:
        // Compared after rounding, so a change smaller than a microsecond emits nothing.
        if (const auto position = fromSeconds(number()); position != m_position) {
            m_position = position;
            Q_EMIT positionChanged(m_position);
        }
        break;
    case Duration:
        if (const auto duration = fromSeconds(number()); duration != m_duration) {
            m_duration = duration;
            Q_EMIT durationChanged(m_duration);
        }
        break;
    case Volume:
        // setVolume() has already stored its value, so mpv's confirmation of that same value
        // causes no second signal.
        if (number() != m_volume) {
            m_volume = number();
            Q_EMIT volumeChanged(m_volume);
        }
        break;
    case Speed:
        if (number() != m_rate) {
            m_rate = number();
            Q_EMIT rateChanged(m_rate);
        }
        break;
    case PausedForCache:
        // Kept apart from m_paused: here mpv has halted because its cache ran dry, not because a
        // pause was asked for.
        m_pausedForCache = flag();
        settle();
        break;
    case Seeking:
        m_seeking = flag();
        settle();
        break;
    case Width:
    case Height: {
        // The two sides arrive as separate events, so one change of size can emit twice. Going
        // from 1280x720 to 1920x1080 with the width first, the first signal goes out at 1920x720.
        // No value, as without a picture, is stored as nullopt.
        std::optional<int> &side = id == Width ? m_width : m_height;
        std::optional<int> value;
        if (format == MPV_FORMAT_INT64)
            value = int(*static_cast<const int64_t *>(data));
        if (value != side) {
            side = value;
            Q_EMIT videoSizeChanged();
        }
        break;
    }
    case TrackList:
        readTracks(data);
        break;
    case HwdecCurrent:
        // Stored without a signal, unlike the values around it, so a change has to be asked for.
        m_hardwareDecoder =
            format == MPV_FORMAT_STRING ? QString::fromUtf8(*static_cast<const char *const *>(data)) : QString();
        break;
    case Aid:
    case Sid: {
        // mpv's id as text, the form readTracks() gives to a track's id, so that selected() can
        // compare the two directly.
        QString &current = id == Aid ? m_aid : m_sid;
        const QString value = QString::fromUtf8(*static_cast<const char *const *>(data));
        if (value != current) {
            current = value;
            Q_EMIT trackSelectionChanged();
        }
        break;
    }
    default:
        break;
    }
}

// Builds both lists anew from mpv's track list, and each starts with the "auto" and "no" entries.
// A file with one video track, two audio tracks and no subtitles gives four audio entries and two
// subtitle entries. open() relies on this: more than two entries means real tracks.
void MpvPlayerEngine::readTracks(const void *data)
{
    const auto &list = *static_cast<const mpv_node *>(data);
    QList<MediaTrack> audio{MediaTrack::autoTrack(), MediaTrack::no()};
    QList<MediaTrack> subtitles = audio;
    QString firstVideo;
    QString selectedVideo;
    if (list.format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < list.u.list->num; ++i) {
            const mpv_node &entry = list.u.list->values[i];
            const mpv_node *id = mapValue(entry, "id");
            const std::optional<QString> type = textValue(entry, "type");
            // An entry without a whole-number id or a type could not be selected or sorted into a
            // list, so it is passed over. Title and language may be missing.
            if (!id || id->format != MPV_FORMAT_INT64 || !type)
                continue;
            const MediaTrack track{QString::number(id->u.int64), textValue(entry, "title"), textValue(entry, "lang")};
            if (*type == u"video") {
                // The selected video track wins over the first one listed, which serves when mpv
                // has none selected.
                const mpv_node *selected = mapValue(entry, "selected");
                if (firstVideo.isEmpty())
                    firstVideo = track.id;
                if (selected && selected->format == MPV_FORMAT_FLAG && selected->u.flag)
                    selectedVideo = track.id;
            } else if (*type == u"audio" || *type == u"sub") {
                (*type == u"audio" ? audio : subtitles).append(track);
            }
        }
    }
    // Losing the picture with a video item does not change which track there is to show.
    if (!selectedVideo.isEmpty() || !firstVideo.isEmpty())
        m_videoId = selectedVideo.isEmpty() ? firstVideo : selectedVideo;
    // mpv also sends the list when nothing but the selection in it changed, so tracksChanged()
    // waits for a real difference.
    if (audio != m_audioTracks || subtitles != m_subtitleTracks) {
        m_audioTracks = audio;
        m_subtitleTracks = subtitles;
        Q_EMIT tracksChanged();
    }
}

MediaTrack MpvPlayerEngine::selected(const QList<MediaTrack> &tracks, const MediaTrack &request,
                                     const QString &mpvId) const
{
    // "auto" stays what was asked for; otherwise report what mpv really plays.
    if (request.id == u"auto")
        return request;
    for (const MediaTrack &track : tracks) {
        if (track.id == mpvId)
            return track;
    }
    // Reached when mpv's id matches no listed track, for instance before the track list has
    // arrived.
    return MediaTrack::no();
}

MediaTrack MpvPlayerEngine::audioTrack() const
{
    return selected(m_audioTracks, m_audioRequest, m_aid);
}

MediaTrack MpvPlayerEngine::subtitleTrack() const
{
    return selected(m_subtitleTracks, m_subtitleRequest, m_sid);
}

// Called after changes to the state behind playing() and buffering(), so that their signals go out
// on a real change and not with each mpv event. The reported value is stored before the signal: a
// slot that leads back here does not set off the same signal again.
void MpvPlayerEngine::settle()
{
    const bool nowPlaying = playing();
    const bool nowBuffering = buffering();
    if (nowPlaying != m_reportedPlaying) {
        m_reportedPlaying = nowPlaying;
        Q_EMIT playingChanged(nowPlaying);
    }
    if (nowBuffering != m_reportedBuffering) {
        m_reportedBuffering = nowBuffering;
        Q_EMIT bufferingChanged(nowBuffering);
    }
}

// Resets the state left by the previous media, announcing those values that really change, and
// then loads the media or holds it back. The reset happens here at once, without waiting for mpv
// to report on the new file.
void MpvPlayerEngine::open(const MediaItem &media)
{
    if (!m_handle) {
        // From the event loop, as mpv's own errors come.
        if (!m_startError.isEmpty()) {
            qCWarning(lcMpv) << "no player:" << m_startError;
            QMetaObject::invokeMethod(
                this, [this] { Q_EMIT errorOccurred(m_startError); }, Qt::QueuedConnection);
        }
        return;
    }
    // fail() takes the address for its message from this list.
    m_medias = {media};
    m_hardwareDecoder.clear(); // mpv names the new media's decoder once it has one
    m_active = true;
    // Stays set until the first playback restart, a failure or the end of the file. m_paused is
    // cleared to match the "pause" property, which load() sets to "no".
    m_loading = true;
    m_paused = false;
    m_audioRequest = MediaTrack::autoTrack();
    m_subtitleRequest = MediaTrack::autoTrack();
    Q_EMIT opened(media);
    if (m_completed) {
        m_completed = false;
        Q_EMIT completedChanged(false);
    }
    if (m_position != 0us) {
        m_position = 0us;
        Q_EMIT positionChanged(m_position);
    }
    if (m_duration != 0us) {
        m_duration = 0us;
        Q_EMIT durationChanged(m_duration);
    }
    // Until the new media's tracks are known there is nothing to choose from.
    if (m_audioTracks.size() > 2 || m_subtitleTracks.size() > 2) {
        m_audioTracks = {MediaTrack::autoTrack(), MediaTrack::no()};
        m_subtitleTracks = m_audioTracks;
        Q_EMIT tracksChanged();
    }
    settle();
    if (!m_configuration.headless && !m_handle->hasRenderContext()) {
        // mpv gives up the video track when a file starts without a render context, so the media
        // is kept in m_waiting for renderContextAttached(). A later open replaces it. A headless
        // player has no picture and does not wait.
        m_waiting = media;
        return;
    }
    load(media);
}

void MpvPlayerEngine::load(const MediaItem &media)
{
    m_waiting.reset();
    mpv_handle *mpv = m_handle->get();
    // The list replaces the previous one as a whole, so a media without headers also clears those
    // of the media before it. It is set ahead of loadfile so that the first request already
    // carries it.
    QList<QByteArray> headers;
    for (auto it = media.httpHeaders.cbegin(); it != media.httpHeaders.cend(); ++it)
        headers.append((it.key() + QLatin1String(": ") + it.value()).toUtf8());
    MpvOptions::setStringList(mpv, "http-header-fields", headers);
    // The agent entry also goes out as the request's own User-Agent, which is the one providers
    // check; without it every stream request would name libmpv.
    const QString agent = media.httpHeaders.value(MediaItem::kAgentEntry);
    // The property outlives a file, so without an agent the name "libmpv" is written back
    // explicitly; otherwise the previous media's agent would stay in use.
    setStringProperty("user-agent", agent.isEmpty() ? QByteArrayLiteral("libmpv") : agent.toUtf8());
    m_handle->videoLost = false;
    // Track ids belong to one file; readTracks() fills this again from the new one.
    m_videoId.clear();
    // Pause outlives a file as well: after a paused media, or one held at its end, the next would
    // start paused.
    setStringProperty("pause", "no");
    // Track choices made for the previous media do not carry over: the engine picks anew.
    const QByteArray url = media.url.toUtf8();
    const char *command[] = {"loadfile", url.constData(), "replace", "aid=auto,sid=auto,vid=auto", nullptr};
    // Counted when mpv has accepted the command into its queue. A negative result brings neither a
    // start event nor a reply that could take the count back.
    if (libmpv().mpv_command_async(mpv, kLoadCommand, command) >= 0)
        ++m_loadsInFlight;
}

// A lost video track is asked for again while a media is active. exchange(false) uses up the flag,
// so one loss leads to one request.
void MpvPlayerEngine::renderContextAttached()
{
    // This news may be stale: that video item may already have let go again.
    if (!m_handle || !m_handle->hasRenderContext())
        return;
    if (m_waiting) {
        load(*m_waiting);
        return;
    }
    // The previous video item took the video track with it: select it again by its id.
    if (m_active && m_handle->videoLost.exchange(false) && !m_videoId.isEmpty())
        setStringProperty("vid", m_videoId.toUtf8());
}

// mpv copies the value before the call returns, so a local pointer is enough. For text it expects
// the address of the char pointer, not the pointer itself. The reply is not looked at, so a
// refused value passes unnoticed.
void MpvPlayerEngine::setStringProperty(const char *name, const QByteArray &value)
{
    if (!m_handle)
        return;
    const char *text = value.constData();
    libmpv().mpv_set_property_async(m_handle->get(), 0, name, MPV_FORMAT_STRING, &text);
}

void MpvPlayerEngine::setDoubleProperty(const char *name, double value)
{
    if (m_handle)
        libmpv().mpv_set_property_async(m_handle->get(), 0, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvPlayerEngine::play()
{
    // m_paused is left alone here and in pause(); it follows when mpv reports the property, and
    // settle() then sends the signals.
    setStringProperty("pause", "no");
}

void MpvPlayerEngine::pause()
{
    setStringProperty("pause", "yes");
}

void MpvPlayerEngine::playOrPause()
{
    playing() ? pause() : play();
}

void MpvPlayerEngine::seek(std::chrono::microseconds position)
{
    if (!m_handle)
        return;
    // Plain decimals with six places keep the microseconds: 90500000 becomes "90.500000". The
    // position itself changes once mpv reports time-pos.
    const QByteArray seconds = QByteArray::number(double(position.count()) / 1e6, 'f', 6);
    const char *command[] = {"seek", seconds.constData(), "absolute", nullptr};
    libmpv().mpv_command_async(m_handle->get(), 0, command);
}

void MpvPlayerEngine::setVolume(double volume)
{
    // 250 becomes 200 and -5 becomes 0, while NaN or infinity keeps the present volume. The upper
    // bound must agree with "volume-max" in MpvOptions::apply().
    const double bounded = std::isfinite(volume) ? qBound(0.0, volume, 200.0) : m_volume;
    setDoubleProperty("volume", bounded);
    // Known at once, so that steps taken in a row add up.
    if (m_handle && bounded != m_volume) {
        m_volume = bounded;
        Q_EMIT volumeChanged(m_volume);
    }
}

void MpvPlayerEngine::setRate(double rate)
{
    // Zero, negative, infinite and NaN rates are ignored. m_rate changes when mpv reports the new
    // speed.
    if (std::isfinite(rate) && rate > 0)
        setDoubleProperty("speed", rate);
}

void MpvPlayerEngine::setAudioTrack(const MediaTrack &track)
{
    // Stored before the signal so that audioTrack() can answer "auto" to a slot. For a particular
    // track it still gives the earlier one until mpv confirms the new id, which sends
    // trackSelectionChanged() again.
    m_audioRequest = track;
    setStringProperty("aid", track.id.toUtf8()); // "auto" makes mpv choose again
    Q_EMIT trackSelectionChanged();
}

void MpvPlayerEngine::setSubtitleTrack(const MediaTrack &track)
{
    // The same two stages as in setAudioTrack(), with mpv's answer arriving as "sid".
    m_subtitleRequest = track;
    setStringProperty("sid", track.id.toUtf8());
    Q_EMIT trackSelectionChanged();
}

// These settings belong to the mpv instance and not to a file, so they carry over to the next
// media; load() does not touch them.
void MpvPlayerEngine::setSubtitleStyle(double fontSize, quint32 textArgb, quint32 backgroundArgb, bool visible)
{
    setDoubleProperty("sub-font-size", fontSize);
    setStringProperty("sub-color", colourText(textArgb));
    setStringProperty("sub-back-color", colourText(backgroundArgb));
    setStringProperty("sub-visibility", visible ? "yes" : "no");
}
