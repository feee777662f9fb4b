#pragma once

// Journey steps that choose one of the backend's demo playlists.

#include <QString>

namespace DemoPlaylistSteps {

// Home, the playlist screen, the second tile (the demo M3U playlist), Connect, home again.
inline const QString kConnectM3u = QStringLiteral("until HomeScreen 30\n"
                                                  "key Down\nkey Right\nkey Right\nkey Return\n"
                                                  "until PlaylistScreen\n"
                                                  "key Right\nkey Right\nkey Return\nkey Return\n"
                                                  "until HomeScreen 30\n"
                                                  "wait 2\n");

} // namespace DemoPlaylistSteps
