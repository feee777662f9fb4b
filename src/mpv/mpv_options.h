#pragma once

#include "playback/player_engine.h"

#include <QList>
#include <QPair>
#include <QString>

struct mpv_handle;

// The libmpv set-up of a player, applied before mpv_initialize().
namespace MpvOptions {

// True when this machine has somewhere to send sound: an ALSA playback device or a
// PulseAudio/PipeWire server. NORVEL_AUDIO=null or =auto overrides the probe.
// Without one, mpv would spend ~300 ms per file probing outputs.
bool hasAudioOutput();

// Applies the options of a configuration; false with the failing option's name on failure.
bool apply(mpv_handle *mpv, const PlayerConfiguration &configuration, QString *failed);

// Sets a key/value-list option or property ("demuxer-lavf-o") as a node map, so values
// may hold commas.
int setKeyValues(mpv_handle *mpv, const char *name, const QList<QPair<QByteArray, QByteArray>> &values,
                 bool asProperty);
// Sets a string-list property ("http-header-fields") as a node array, so items may hold commas.
int setStringList(mpv_handle *mpv, const char *name, const QList<QByteArray> &items);

} // namespace MpvOptions
