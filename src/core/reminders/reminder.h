#pragma once

#include <QString>

// A programme the user asked to be reminded of.
struct Reminder {
    QString streamId; // the playlist channel that plays it
    QString channelTitle;
    QString title;    // the programme's
    qint64 start = 0; // seconds since the epoch
    qint64 stop = 0;

    bool operator==(const Reminder &) const = default;
};
