#pragma once

#include "mpv/mpv_video_item.h"
#include "playback/player_engine.h"

#include <QtQml/qqmlregistration.h>

// The player library's types, made known to the Norvel QML module so that the
// player screens can place the video item and hand it their engine.
struct MpvVideoItemForeign {
    Q_GADGET
    QML_FOREIGN(MpvVideoItem)
    QML_NAMED_ELEMENT(MpvVideoItem)
};

struct PlayerEngineForeign {
    Q_GADGET
    QML_FOREIGN(PlayerEngine)
    QML_NAMED_ELEMENT(PlayerEngine)
    QML_UNCREATABLE("A screen's engine comes from its controller.")
};
