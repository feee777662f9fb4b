#pragma once

// Journey steps the catch-up journeys share, for Xtream and M3U playlists alike.

#include <QString>

namespace CatchUpSteps {

// From live TV with a channel playing: the channel by its number, the guide button,
// yesterday, its first programme, until it plays; a state line on the guide and one on
// the player.
inline QString playYesterdaysFirstProgramme(int number)
{
    return QStringLiteral("type %1\n"
                          "key Return\n"
                          "key Right\n"
                          "key Right\n"
                          "key Return\n"
                          "until CatchUpScreen\n"
                          "until-screen loaded=true 10\n"
                          "state\n"
                          "key Up\n"
                          "key Right\n"
                          "key Return\n"
                          "until CatchUpPlayerScreen 5\n"
                          "until-playing 20\n"
                          "state\n")
        .arg(number);
}

// In the browser with a category chosen: Tab to its channels, the first one, its first
// day and that day's first programme, until it plays; a state line before Enter and one
// on the player.
inline const QString kPlayFirstArchivedProgramme = QStringLiteral("key Tab\n"
                                                                  "key Return\n"
                                                                  "until-screen loadingArchive=false 10\n"
                                                                  "key Right\n"
                                                                  "key Right\n"
                                                                  "state\n"
                                                                  "key Return\n"
                                                                  "until CatchUpPlayerScreen 5\n"
                                                                  "until-playing 20\n"
                                                                  "state\n");

} // namespace CatchUpSteps
