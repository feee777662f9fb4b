#pragma once

#include "blocs/watch_recorder.h"
#include "records/channel_model.h"
#include "records/content_model.h"
#include "records/contents_type.h"
#include "records/episod_model.h"
#include "playback/player_engine.h"
#include "playback/player_status.h"
#include "playback/reconnect_backoff.h"
#include "ui/player/player_programme_line.h"
#include "ui/player/player_side_panel.h"
#include "ui/player/player_window.h"

#include <QObject>
#include <QTimer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>

class MyApp;
struct WatchdogCounters;

// What the overlay shows and marks: a movie, an episode, a live channel or a
// catch-up programme of a channel.
struct PlayerOverlayContent {
    ContentsType type = ContentsType::movie; // movie, episod, channel or program
    ContentModelPtr movie;
    EpisodModelPtr episode;
    ChannelModelPtr channel; // channel and program
};

// What the overlay asks of the screen that owns the player.
struct PlayerOverlayOwner {
    std::function<void()> onBack;
    std::function<void(bool next)> onSkip;
    std::function<void()> onShowList; // empty: no list button
    std::function<void()> onRetry;
    std::function<void(bool on)> onPictureMode;
    std::function<void(double size)> onSubtitleSize;
    // Whether a skip that way leads anywhere now; empty: wherever onSkip is set.
    std::function<bool(bool next)> canSkip;
};

// The overlay every player view draws over its video: the status (spinner, no
// signal), the bars with their buttons, the key map, the once-a-second watchdog
// that retries a stalled stream and reconnects a dead live channel, the stop
// question, the picture-in-picture window, and the item's marks while it plays
// (WatchRecorder). The programme line and the side panel are its parts. It never
// opens media: skipping, retrying and leaving belong to its owner. Made by the owning
// screen's controller; UI thread only.
class PlayerOverlay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that owns the player")
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool showsSpinner READ showsSpinner NOTIFY statusChanged)
    Q_PROPERTY(bool showsNoSignal READ showsNoSignal NOTIFY statusChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(bool hideControls READ hideControls CONSTANT)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY controlsVisibleChanged)
    Q_PROPERTY(bool pictureInPicture READ pictureInPicture NOTIFY pictureInPictureChanged)
    Q_PROPERTY(bool fullScreen READ fullScreen NOTIFY windowChanged)
    Q_PROPERTY(bool isLive READ isLive NOTIFY contentChanged)
    Q_PROPERTY(bool hasChannel READ hasChannel NOTIFY contentChanged)
    Q_PROPERTY(bool hasSeekBar READ hasSeekBar NOTIFY contentChanged)
    Q_PROPERTY(bool showsListButton READ showsListButton NOTIFY contentChanged)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString channelIcon READ channelIcon NOTIFY contentChanged)
    Q_PROPERTY(QString positionText READ positionText NOTIFY timeChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY timeChanged)
    Q_PROPERTY(double position READ position NOTIFY timeChanged)
    Q_PROPERTY(double duration READ duration NOTIFY timeChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(PlayerProgrammeLine *programme READ programme CONSTANT)
    Q_PROPERTY(PlayerSidePanel *sidePanel READ sidePanel CONSTANT)
public:
    static constexpr int kWatchdogMs = 1000;
    static constexpr int kHideControlsMs = 7000;
    static constexpr double kMaxVolume = 200;

    PlayerOverlay(MyApp &app, PlayerEngine &player, PlayerOverlayContent content, PlayerOverlayOwner owner,
                  bool hideControls = false, QObject *parent = nullptr);
    ~PlayerOverlay() override;

    // The owner hands the current item again after a skip (or another channel); a
    // movie or an episode handed in is watched.
    void setContent(PlayerOverlayContent content);
    const PlayerOverlayContent &content() const { return m_content; }

    PlayerStatus playerStatus() const { return m_status; }
    QString status() const { return playerStatusName(m_status); }
    bool showsSpinner() const;
    bool showsNoSignal() const;
    bool paused() const { return m_paused; }
    bool hideControls() const { return m_hideControls; }
    bool controlsVisible() const { return m_controlsVisible; }
    bool pictureInPicture() const { return m_pictureInPicture; }
    bool fullScreen() const { return m_window.isFullScreen(); }
    bool isLive() const { return m_content.type == ContentsType::channel; }
    bool hasChannel() const;
    bool hasSeekBar() const { return !isLive(); }
    bool showsListButton() const;
    QString title() const;
    QString channelIcon() const;
    QString positionText() const;
    QString durationText() const;
    double position() const;
    double duration() const;
    double volume() const { return m_player.volume(); }
    QWindow *window() const { return m_window.window(); }
    void setWindow(QWindow *window);
    PlayerProgrammeLine *programme() { return &m_programme; }
    const PlayerProgrammeLine *programme() const { return &m_programme; }
    PlayerSidePanel *sidePanel() { return &m_sidePanel; }
    const PlayerSidePanel *sidePanel() const { return &m_sidePanel; }

    // The key map; key is a PhysicalKey::Key. True when the key meant something here.
    Q_INVOKABLE bool handleKeyboard(int key);
    Q_INVOKABLE void playPause();
    // Play and pause alone, as the media keys and the desktop's controls ask: nothing
    // when the player already does.
    void play();
    void pause();
    // Leaves the player as its back does once the stop question is answered yes,
    // from full screen or picture in picture too.
    void stop();
    // The previous and next buttons: the owner's skip, whatever it finds there.
    Q_INVOKABLE void skip(bool next);
    bool canSkip(bool next) const;
    // The media keys' and the desktop's skip: only where there is something to skip to.
    void skipIfPossible(bool next);
    Q_INVOKABLE void seekForward();
    Q_INVOKABLE void seekBack();
    Q_INVOKABLE void seekTo(double seconds);
    Q_INVOKABLE void volumeUp();
    Q_INVOKABLE void volumeDown();
    // The slider: 0..1 of the scale.
    Q_INVOKABLE void setVolumeFraction(double fraction);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void chooseSubtitle();
    Q_INVOKABLE void chooseAudio();
    Q_INVOKABLE void showList();
    // Escape and the back button: leaves full screen first; a live channel leaves at
    // once; anything else asks first.
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void toggleFullScreen();
    // The pointer moved over the overlay or tapped it: show the controls for 7 s.
    Q_INVOKABLE void pointerActivity();
    Q_INVOKABLE void pointerLeft();
    Q_INVOKABLE void setPictureInPicture(bool on);

    // While the owner's item list covers the lower part, the bars stay hidden.
    void setListShown(bool shown);

    // One watchdog tick, as the timer runs it.
    void tick();
    // A dead live channel is reopened in the background (ReconnectBackoff): the delay
    // of the next attempt, -1 when none is due; and the attempt itself, as its timer
    // runs it.
    int nextReconnectMs() const { return m_reconnect.isActive() ? m_reconnect.interval() : -1; }
    void reconnect();

Q_SIGNALS:
    // status, showsSpinner, showsNoSignal
    void statusChanged();
    void pausedChanged();
    void controlsVisibleChanged();
    void pictureInPictureChanged();
    // The window, or its full-screen state.
    void windowChanged();
    // What the item is: isLive, hasChannel, hasSeekBar, showsListButton, title, channelIcon.
    void contentChanged();
    void timeChanged();
    void volumeChanged();
    // A seek is being asked of the engine (keys, seek bar, the resume answer); the
    // position it reports next is where the seek went.
    void seekRequested();

private:
    void onCompleted(bool completed);
    void goBackAction();
    void setStatus(PlayerStatus status);
    void setPaused(bool paused);
    void setControlsVisible(bool visible);
    void leaveWindowModes();
    // The movie or episode the marks are for; nothing for a channel.
    WatchRecorder::Item watchedItem() const;

    MyApp &m_app;
    PlayerEngine &m_player;
    PlayerOverlayContent m_content;
    PlayerOverlayOwner m_owner;
    WatchdogCounters &m_counters;
    WatchRecorder m_recorder;
    const bool m_hideControls;

    PlayerStatus m_status = PlayerStatus::none;
    bool m_paused = false;
    bool m_controlsVisible = false;
    bool m_pictureInPicture = false;
    bool m_listShown = false;
    double m_volumeBeforeMute = 100;

    PlayerWindow m_window;
    PlayerProgrammeLine m_programme;
    PlayerSidePanel m_sidePanel;
    QTimer m_watchdog;
    QTimer m_hideTimer;
    QTimer m_reconnect;
    ReconnectBackoff m_backoff;
};
