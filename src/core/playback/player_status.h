/*
 * Gives each player status a fixed lower-case name; none and a value outside the enum both leave
 * the switch and end as "none".
 */
#pragma once

#include <QString>

// What a player's overlay shows about its stream.
enum class PlayerStatus { none, buffering, playing, error };

inline QString playerStatusName(PlayerStatus status)
{
    switch (status) {
    case PlayerStatus::buffering:
        return QStringLiteral("buffering");
    case PlayerStatus::playing:
        return QStringLiteral("playing");
    case PlayerStatus::error:
        return QStringLiteral("error");
    case PlayerStatus::none:
        break;
    }
    return QStringLiteral("none");
}
