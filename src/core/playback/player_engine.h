#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

// The two ways a player is set up: live channels keep a larger demuxer cache.
struct PlayerConfiguration {
    qint64 demuxerCacheBytes = 32 * 1024 * 1024;
    bool live = false;
    // No video output at all: tools and benchmarks that only need to know whether a stream plays.
    bool headless = false;
    // Decode on the graphics card where the engine knows that to be safe, else on the CPU; a
    // stream the card cannot take is decoded on the CPU. The stored choice, set per new player.
    bool hardwareDecoding = true;

    static PlayerConfiguration liveConfiguration() { return {64 * 1024 * 1024, true, false}; }
    static PlayerConfiguration defaultConfiguration() { return {32 * 1024 * 1024, false, false}; }
};

// One stream to open: its URL and the header entries sent with every request for it.
struct MediaItem {
    QString url;
    QMap<QString, QString> httpHeaders; // name -> value; each becomes the line "name: value"

    // The entries that hold the playback agent and the referrer.
    static inline const QString kAgentEntry = QStringLiteral("http-user-agent");
    static inline const QString kReferrerEntry = QStringLiteral("Referer");

    // A stream as every player opens it: one entry "http-user-agent" with the playback agent,
    // plus "Referer" when a referrer is given. Players build it through StreamMedia.
    static MediaItem stream(const QString &url, const QString &userAgent, const QString &referrer = {})
    {
        MediaItem item{url, {{kAgentEntry, userAgent}}};
        if (!referrer.isEmpty())
            item.httpHeaders.insert(kReferrerEntry, referrer);
        return item;
    }

    bool operator==(const MediaItem &) const = default;
};

// An audio or subtitle track. "no" stands for off, "auto" leaves the choice to the engine.
struct MediaTrack {
    QString id;
    std::optional<QString> title;
    std::optional<QString> language;

    static MediaTrack no() { return {QStringLiteral("no"), std::nullopt, std::nullopt}; }
    static MediaTrack autoTrack() { return {QStringLiteral("auto"), std::nullopt, std::nullopt}; }
    bool isPseudo() const { return id == u"no" || id == u"auto"; }

    bool operator==(const MediaTrack &) const = default;
};

// One playback engine instance. Getters give current values; the signals report changes.
// Everything, calls and signals, happens on the UI thread; no call blocks on decoding or on
// the network. The owner (a screen) creates it and deletes it; dispose() stops playback and
// frees the decoder early, after which every call does nothing.
class PlayerEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool playing() const = 0;   // a media is open, not paused, not waiting for data, not at its end
    virtual bool completed() const = 0; // the end of the media was reached
    virtual std::chrono::microseconds position() const = 0;
    virtual std::chrono::microseconds duration() const = 0; // zero when unknown
    virtual double volume() const = 0;                      // 100 = unchanged level, 0..200
    virtual double rate() const = 0;
    virtual bool buffering() const = 0; // opening, seeking or waiting for data
    virtual std::optional<int> videoWidth() const = 0;
    virtual std::optional<int> videoHeight() const = 0;
    virtual MediaTrack audioTrack() const = 0;
    virtual MediaTrack subtitleTrack() const = 0;
    // "auto" and "no" first, then the media's own tracks in its order.
    virtual QList<MediaTrack> audioTracks() const = 0;
    virtual QList<MediaTrack> subtitleTracks() const = 0;
    virtual QList<MediaItem> medias() const = 0;
    // Where the picture is decoded: the hardware decoder's name ("vaapi", "nvdec-copy"...),
    // "no" on the CPU, empty while no picture is decoded (or the engine cannot tell).
    virtual QString hardwareDecoder() const { return {}; }

    // Replaces what is loaded and starts playing.
    virtual void open(const MediaItem &media) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void playOrPause() = 0;
    virtual void seek(std::chrono::microseconds position) = 0;
    virtual void setVolume(double volume) = 0; // limited to 0..200
    virtual void setRate(double rate) = 0;
    virtual void setAudioTrack(const MediaTrack &track) = 0;
    virtual void setSubtitleTrack(const MediaTrack &track) = 0;
    virtual void dispose() = 0;
    // How subtitles are drawn: font size, text and background colours (ARGB), shown or not.
    virtual void setSubtitleStyle(double fontSize, quint32 textArgb, quint32 backgroundArgb, bool visible) = 0;

Q_SIGNALS:
    void playingChanged(bool playing);
    void completedChanged(bool completed);
    void bufferingChanged(bool buffering);
    void positionChanged(std::chrono::microseconds position);
    void durationChanged(std::chrono::microseconds duration);
    void volumeChanged(double volume);
    void rateChanged(double rate);
    void videoSizeChanged();
    void tracksChanged();                // the track lists
    void trackSelectionChanged();        // the current audio or subtitle track
    void opened(const MediaItem &media); // open() replaced what was loaded; what follows is about media
    void fileLoaded();                   // the media opened; tracks and duration are known
    void firstFrame();                   // the first picture after an open is ready
    void errorOccurred(const QString &message);
};
