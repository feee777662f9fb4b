#pragma once

#include <QString>

// How a channel of an M3U playlist reaches its archive: its `catchup` (the type),
// `catchup-source` (a template) and `catchup-days` (or `tvg-rec`) attributes.
struct CatchUpSource {
    QString type; // "default", "append", "shift", "flussonic" ("fs"), "xc"; "" for none
    QString source;
    int days = 0;

    bool operator==(const CatchUpSource &) const = default;
};
