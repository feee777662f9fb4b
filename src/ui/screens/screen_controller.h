#pragma once

#include <QJsonObject>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class PlaybackWatch;

// What every screen's controller offers beside its own intents: its state as a
// journey reports it and, where something plays, the watch over its player.
// UI thread only.
class ScreenController : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    using QObject::QObject;

    // Selected indexes, active pane, list sizes, search text, current item...
    virtual QJsonObject reportState() const = 0;
    // Null where nothing plays.
    virtual const PlaybackWatch *playback() const { return nullptr; }
    // What the player's overlay shows: "none", "buffering", "playing" or "error".
    virtual QString overlayStatus() const { return QStringLiteral("none"); }
};
