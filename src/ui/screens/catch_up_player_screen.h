#pragma once

#include "records/channel_model.h"
#include "ui/player/channel_player.h"
#include "ui/screens/screen_context.h"
#include "ui/screens/screen_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MyApp;
class PlaybackWatch;
class SinglePageOpener;

// A past programme in the whole window: the channel player in catch-up mode on this
// page's own engine, playing the content state's selected programme and stepping
// through the content state's programme list. Page arguments: channelId, of a channel
// in the loaded catalogue, and backClearsSearch (the catch-up browser's way back
// clears the search too). UI thread only.
class CatchUpPlayerScreen : public ScreenController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its page")
    Q_PROPERTY(ChannelPlayer *player READ player CONSTANT)
public:
    static inline const QString kBackClearsSearch = QStringLiteral("backClearsSearch");

    // The rule both catch-up screens follow when a programme is chosen: it becomes the
    // selected programme; one without archive only says so; one with archive opens this
    // page, unless the opener has a page up already.
    static void openProgramme(MyApp &app, SinglePageOpener &opener, int index, const ChannelModelPtr &channel,
                              bool backClearsSearch);

    explicit CatchUpPlayerScreen(const ScreenContext &context, QObject *parent = nullptr);
    ~CatchUpPlayerScreen() override;

    ChannelPlayer *player() const { return m_player; }

    // The overlay's key map.
    Q_INVOKABLE bool handleKeyboard(int key);

    QJsonObject reportState() const override;
    const PlaybackWatch *playback() const override { return m_watch; }
    QString overlayStatus() const override;

private:
    MyApp &m_app;
    std::unique_ptr<PlayerEngine> m_engine;
    ChannelModelPtr m_channel;
    QPointer<ChannelPlayer> m_player;
    PlaybackWatch *m_watch = nullptr;
};
