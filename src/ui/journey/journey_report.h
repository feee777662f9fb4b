#pragma once

#include <QJsonObject>

struct JourneyWorld;

// The state a journey's `state` step writes, as one JSON object:
//   stack     the page names, bottom first
//   top       {"page", "arguments"} of the top page
//   screen    the top page's controller: {"controller": class, ...its own state}; null without one
//   dialog    the open dialog: {"kind", "title", "rows"}; null when none
//   toast     the text of the last toast shown ("" before any)
//   player    where the top page plays: the watch's figures, "overlay", "window" {width, height,
//             stayOnTop}; null elsewhere
//   process   {"rssKb", "peakRssKb"}: resident memory now and at its peak
//   sinceExecMs  this moment, from the process's start
//   startUp   the start-up moments (StartUpWatch::report); null when nobody watched them
class JourneyReport {
public:
    static QJsonObject build(const JourneyWorld &world);
    static QJsonValue dialog(const JourneyWorld &world);
};
