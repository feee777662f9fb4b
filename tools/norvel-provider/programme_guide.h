#pragma once

#include "catalogue.h"

#include <string>
#include <vector>

struct Programme {
    qint64 id = 0;
    qint64 start = 0;
    qint64 stop = 0;
    std::string title;
    std::string description;
    bool nowPlaying = false;
    bool hasArchive = false;
};

// A channel's guide around now. Each UTC day is cut into programmes from the
// seed alone, so the same programme keeps its id and times whenever it is asked.
// Archive channels list their whole archive span (programmes that ended within
// it have an archive); others list a few past hours. Both list a day ahead.
std::vector<Programme> programmesAround(const Catalogue &catalogue, const LiveChannel &channel, qint64 now);
