#pragma once

#include "records/channel_model.h"
#include "records/contents_type.h"
#include "playback/player_engine.h"
#include "ui/player/player_overlay.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class MyApp;

// What a channel player asks of its owner (the live TV screen, a catch-up page).
struct ChannelPlayerOwner {
    std::function<void()> onBack;
    std::function<void(bool next)> onSkip; // live only: the previous or next channel
    std::function<void()> onRetry;
    std::function<void(bool on)> onPictureMode;
    std::function<bool(bool next)> canSkip; // live only: whether onSkip finds a channel there
};

// The player of one channel: its live stream, or in catch-up mode the selected past
// programme. The live TV screen hands it its one long-lived engine for the preview and
// the full-screen view; a catch-up page lets it make its own. Every rebuild (a new
// channel, the owner's retry, the preview becoming full screen) checks the stream: an
// engine already playing that URL is left alone, a paused or stopped one is opened
// again. The overlay exists only while the video shows. UI thread only.
class ChannelPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that shows the channel")
    Q_PROPERTY(PlayerEngine *engine READ engine CONSTANT)
    Q_PROPERTY(PlayerOverlay *overlay READ overlay NOTIFY overlayChanged)
    Q_PROPERTY(bool showVideo READ showVideo NOTIFY overlayChanged)
public:
    static inline const QString kNoArchive = QStringLiteral("Unavailable to play the program");

    struct Options {
        ContentsType contentType = ContentsType::channel; // channel (live) or program (catch-up)
        bool autoPlay = true;
        bool showVideo = true;
        bool hideControls = false;
        bool disposePlayerOnBack = false;
    };

    // player: a shared engine that outlives this view, or null for one of its own.
    ChannelPlayer(MyApp &app, PlayerEngine *player, ChannelModelPtr channel, Options options, ChannelPlayerOwner owner,
                  QObject *parent = nullptr);
    ~ChannelPlayer() override;

    PlayerEngine *engine() const { return m_player; }
    PlayerOverlay *overlay() const { return m_overlay; }
    bool showVideo() const { return m_options.showVideo; }
    const ChannelModelPtr &channel() const { return m_channel; }

    // The owner's rebuild: another channel, or the play and show flags changed.
    void rebuild(ChannelModelPtr channel, bool autoPlay, bool showVideo);
    void rebuild() { rebuild(m_channel, m_options.autoPlay, m_options.showVideo); }

    // The channel's programmes came: the overlay shows them; the stream is left as it is
    // (a channel still opening is not opened again).
    void showProgrammes() { placeOverlay(); }

    // The URL this view plays now.
    QString streamUrl() const;

Q_SIGNALS:
    void overlayChanged();

private:
    void checkStream();
    // The programme a skip goes to in the content state's list, -1 at the ends.
    int programmeSkipTarget(bool next) const;
    void skipProgramme(bool next);
    void placeOverlay();
    void applySubtitleLook();

    MyApp &m_app;
    std::unique_ptr<PlayerEngine> m_ownPlayer;
    PlayerEngine *m_player = nullptr;
    ChannelModelPtr m_channel;
    Options m_options;
    ChannelPlayerOwner m_owner;
    double m_subtitleSize = 40;
    bool m_backDone = false;
    QPointer<PlayerOverlay> m_overlay;
};
