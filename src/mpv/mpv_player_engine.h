#pragma once

#include "mpv/mpv_handle.h"
#include "playback/player_engine.h"

#include <QString>

#include <atomic>
#include <memory>
#include <optional>

struct mpv_event;

// PlayerEngine on libmpv. Lives on the UI thread: mpv wakes it through a queued call,
// it drains mpv's events there and raises the signals; every command is sent without
// waiting for mpv. A non-headless engine shows its picture through one MpvVideoItem at
// a time; media opened before that item's render context exists is loaded as soon as
// it does (mpv cannot add video output to a file that is already playing).
class MpvPlayerEngine : public PlayerEngine {
    Q_OBJECT
public:
    explicit MpvPlayerEngine(const PlayerConfiguration &configuration, QObject *parent = nullptr);
    ~MpvPlayerEngine() override;

    // Loads libmpv now, on a thread of its own, so that the first player does not wait for it.
    static void loadLibraryInBackground();

    // False when libmpv could not be loaded or started; startError() says why. Such an engine
    // plays nothing: open() reports startError() as its error.
    bool isValid() const { return m_handle != nullptr; }
    QString startError() const { return m_startError; }
    const PlayerConfiguration &configuration() const { return m_configuration; }
    // For the video renderer (read while the UI thread waits for the scene graph); null after dispose().
    std::shared_ptr<MpvHandle> handle() const { return m_handle; }

    // Waiting for data is not playing: a stalled stream must read as buffering only.
    bool playing() const override { return m_active && !m_paused && !m_completed && !m_pausedForCache; }
    bool completed() const override { return m_completed; }
    std::chrono::microseconds position() const override { return m_position; }
    std::chrono::microseconds duration() const override { return m_duration; }
    double volume() const override { return m_volume; }
    double rate() const override { return m_rate; }
    bool buffering() const override { return m_active && (m_loading || m_pausedForCache || m_seeking); }
    std::optional<int> videoWidth() const override { return m_width; }
    std::optional<int> videoHeight() const override { return m_height; }
    MediaTrack audioTrack() const override;
    MediaTrack subtitleTrack() const override;
    QList<MediaTrack> audioTracks() const override { return m_audioTracks; }
    QList<MediaTrack> subtitleTracks() const override { return m_subtitleTracks; }
    QList<MediaItem> medias() const override { return m_medias; }
    // mpv's "hwdec-current".
    QString hardwareDecoder() const override { return m_hardwareDecoder; }

    void open(const MediaItem &media) override;
    void play() override;
    void pause() override;
    void playOrPause() override;
    void seek(std::chrono::microseconds position) override;
    void setVolume(double volume) override;
    void setRate(double rate) override;
    void setAudioTrack(const MediaTrack &track) override;
    void setSubtitleTrack(const MediaTrack &track) override;
    void dispose() override;

    // Subtitle look, mapped onto mpv's own subtitle drawing.
    void setSubtitleStyle(double fontSize, quint32 textArgb, quint32 backgroundArgb, bool visible) override;

public Q_SLOTS:
    // A video item's render context now exists: load what waited for it.
    void renderContextAttached();

private Q_SLOTS:
    void drainEvents();

private:
    static void wakeUp(void *engine);
    void handleEvent(const mpv_event &event);
    void handleProperty(quint64 id, const void *data, int format);
    // The open media cannot be played: mpv's error code as a readable message.
    void fail(int error);
    void readTracks(const void *node);
    void load(const MediaItem &media);
    void setStringProperty(const char *name, const QByteArray &value);
    void setDoubleProperty(const char *name, double value);
    // Recomputes playing and buffering after any input changed and raises what changed.
    void settle();
    MediaTrack selected(const QList<MediaTrack> &tracks, const MediaTrack &request, const QString &mpvId) const;

    PlayerConfiguration m_configuration;
    std::shared_ptr<MpvHandle> m_handle;
    QString m_startError;
    std::atomic<bool> m_wakeupQueued{false};

    std::optional<MediaItem> m_waiting; // opened before there was anywhere to draw it
    int m_loadsInFlight = 0;            // loadfile commands whose start-file has not come yet
    bool m_active = false;              // a media is opening or open (until it ends in error or is replaced by none)
    bool m_loading = false;             // opened, playback not started yet
    bool m_paused = false;
    bool m_pausedForCache = false;
    bool m_seeking = false;
    bool m_completed = false;
    bool m_reportedPlaying = false;
    bool m_reportedBuffering = false;
    std::chrono::microseconds m_position{0};
    std::chrono::microseconds m_duration{0};
    double m_volume = 100;
    double m_rate = 1;
    std::optional<int> m_width;
    std::optional<int> m_height;
    QList<MediaTrack> m_audioTracks;
    QList<MediaTrack> m_subtitleTracks;
    MediaTrack m_audioRequest = MediaTrack::autoTrack();
    MediaTrack m_subtitleRequest = MediaTrack::autoTrack();
    QString m_aid; // what mpv has selected: an id or "no"
    QString m_sid;
    QString m_videoId; // the media's picture track, to select again after a video item change
    QList<MediaItem> m_medias;
    QString m_hardwareDecoder;
};
