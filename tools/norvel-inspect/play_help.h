#pragma once

#include <QString>

// The play command's lines of --help, shared by norvel-inspect (which hands the
// command to norvel-inspect-play) and the player binary itself.
namespace PlayHelp {

inline QString text()
{
    return QStringLiteral("  play URL [--seconds N] [--user-agent UA]\n"
                          "                               play a stream as the app opens it, without picture or\n"
                          "                               sound, for N seconds after it starts (default 5); prints\n"
                          "                               the time to the first frame, buffering, position,\n"
                          "                               duration, tracks and errors; exit code 1 when it did not "
                          "play\n");
}

} // namespace PlayHelp
