#pragma once

#include "playback/player_engine.h"

#include <QString>

class MyApp;

// "Open in another player", wherever the user asks for it: hands the stream to the program
// named in the live channel settings (else the first mpv or VLC found) and says in a toast
// what became of it. UI thread only.
namespace OtherPlayerHandoff {

// True when the player started.
bool open(MyApp &app, const MediaItem &media, const QString &title);

} // namespace OtherPlayerHandoff
