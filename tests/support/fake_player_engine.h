/*
 * Keeps a player's state in plain public fields that the getters return, so a test needs no media
 * or real playback. Commands such as seek() note what was asked, update the fields and raise their
 * signals before they return, with no wait for an event loop. Play, pause and seek go through the
 * same set*State calls a test uses, so listeners cannot tell the two apart. Writing a field
 * directly changes what the getters return but raises no signal.
 */
#pragma once

// A scripted PlayerEngine for unit tests: tests set the state it reports (the set*State
// calls raise the matching signals) and read what was asked of it.
//
//     FakePlayerEngine player;
//     player.setPositionState(95s);
//     player.setDurationState(100s);
//     PlayerRepository::seekForward(player);
//     EXPECT_EQ(player.seeks.last(), 100s);

#include "playback/player_engine.h"

#include <QList>

// The lists and counters of requests are not cleared here, not even by open() or dispose(), so a
// test interested in one step should compare with the counts before it.
class FakePlayerEngine : public PlayerEngine {
public:
    using PlayerEngine::PlayerEngine;

    // What the engine reports.
    bool playingValue = false;
    // Changed only by setCompletedState() or by the test directly: open(), play() and seek() leave
    // it as it was.
    bool completedValue = false;
    bool bufferingValue = false;
    std::chrono::microseconds positionValue{0};
    std::chrono::microseconds durationValue{0};
    double volumeValue = 100;
    double rateValue = 1;
    // Empty until a test fills it in; no call here sets the picture size or announces a change of
    // it.
    std::optional<int> widthValue;
    std::optional<int> heightValue;
    MediaTrack audioValue = MediaTrack::autoTrack();
    MediaTrack subtitleValue = MediaTrack::autoTrack();
    QList<MediaTrack> audioTracksValue;
    QList<MediaTrack> subtitleTracksValue;
    QList<MediaItem> mediasValue;
    // An open shows its first picture at once, unless held (then showFirstFrame() does).
    bool holdFirstFrame = false;

    // What was asked of it, in order.
    QList<MediaItem> openedMedias;
    QList<std::chrono::microseconds> seeks;
    // Volumes as requested, before setVolume() bounds them.
    QList<double> volumes;
    QList<double> rates;
    QList<MediaTrack> audioChoices;
    QList<MediaTrack> subtitleChoices;
    // Includes calls that arrive through playOrPause(), but not open(), which starts playing
    // without calling play().
    int playCalls = 0;
    int pauseCalls = 0;
    bool disposed = false;
    double subtitleFontSize = 0;
    bool subtitlesVisible = true;

    bool playing() const override { return playingValue; }
    bool completed() const override { return completedValue; }
    std::chrono::microseconds position() const override { return positionValue; }
    std::chrono::microseconds duration() const override { return durationValue; }
    double volume() const override { return volumeValue; }
    double rate() const override { return rateValue; }
    bool buffering() const override { return bufferingValue; }
    std::optional<int> videoWidth() const override { return widthValue; }
    std::optional<int> videoHeight() const override { return heightValue; }
    MediaTrack audioTrack() const override { return audioValue; }
    MediaTrack subtitleTrack() const override { return subtitleValue; }
    QList<MediaTrack> audioTracks() const override { return audioTracksValue; }
    QList<MediaTrack> subtitleTracks() const override { return subtitleTracksValue; }
    QList<MediaItem> medias() const override { return mediasValue; }

    // The new item is in place before opened is raised, so a listener that reads medias() already
    // finds it. Playing follows, then the first frame. Position, duration, tracks and completion
    // keep their values from the item before; a test that needs them reset does so itself.
    void open(const MediaItem &media) override
    {
        openedMedias.append(media);
        mediasValue = {media};
        Q_EMIT PlayerEngine::opened(media);
        setPlayingState(true);
        if (!holdFirstFrame)
            showFirstFrame();
    }
    void showFirstFrame() { Q_EMIT PlayerEngine::firstFrame(); }
    void play() override
    {
        ++playCalls;
        setPlayingState(true);
    }
    void pause() override
    {
        ++pauseCalls;
        setPlayingState(false);
    }
    void playOrPause() override { playingValue ? pause() : play(); }
    // The position is not held within the duration: a seek to 120s in a 100s item is recorded and
    // reported as 120s.
    void seek(std::chrono::microseconds position) override
    {
        seeks.append(position);
        setPositionState(position);
    }
    void setVolume(double volume) override
    {
        volumes.append(volume);
        // A request for 250 is recorded as 250 but reported as 200, and -5 as 0. The signal
        // carries the bounded value.
        volumeValue = qBound(0.0, volume, 200.0);
        Q_EMIT volumeChanged(volumeValue);
    }
    void setRate(double rate) override
    {
        rates.append(rate);
        rateValue = rate;
        Q_EMIT rateChanged(rate);
    }
    // The track need not be among audioTracksValue. The signal has no argument and also serves
    // subtitle choices, so listeners read the selection back.
    void setAudioTrack(const MediaTrack &track) override
    {
        audioChoices.append(track);
        audioValue = track;
        Q_EMIT trackSelectionChanged();
    }
    void setSubtitleTrack(const MediaTrack &track) override
    {
        subtitleChoices.append(track);
        subtitleValue = track;
        Q_EMIT trackSelectionChanged();
    }
    // Sets a flag only; the fields stay readable and later calls still work.
    void dispose() override { disposed = true; }
    void setSubtitleStyle(double fontSize, quint32, quint32, bool visible) override
    {
        subtitleFontSize = fontSize;
        subtitlesVisible = visible;
    }

    // Script the engine's state, with the signal a real engine would raise.
    void setPlayingState(bool value)
    {
        // The field is set before the signal, so a slot calling playing() sees the new value. The
        // signal is raised even when nothing changed: two play() calls raise it twice.
        playingValue = value;
        Q_EMIT playingChanged(value);
    }
    void setCompletedState(bool value)
    {
        completedValue = value;
        Q_EMIT completedChanged(value);
    }
    void setBufferingState(bool value)
    {
        bufferingValue = value;
        Q_EMIT bufferingChanged(value);
    }
    void setPositionState(std::chrono::microseconds value)
    {
        positionValue = value;
        Q_EMIT positionChanged(value);
    }
    void setDurationState(std::chrono::microseconds value)
    {
        durationValue = value;
        Q_EMIT durationChanged(value);
    }
    // Both lists are replaced before the single signal, so a listener never sees new audio tracks
    // beside old subtitles. The selected tracks stay as they were.
    void setTracksState(QList<MediaTrack> audio, QList<MediaTrack> subtitles)
    {
        audioTracksValue = std::move(audio);
        subtitleTracksValue = std::move(subtitles);
        Q_EMIT tracksChanged();
    }
    void failWith(const QString &message)
    {
        // Playing ends first, so an error handler already finds playing() false.
        setPlayingState(false);
        Q_EMIT errorOccurred(message);
    }
};
