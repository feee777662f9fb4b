#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <optional>

// The continue-watching rules of the movie and episode player: when to save the
// watched fraction, when to drop it near the end, and the resume question's point.
namespace WatchProgress {

// An engine time in the whole seconds these rules count in.
inline qint64 wholeSeconds(std::chrono::microseconds time)
{
    return std::chrono::duration_cast<std::chrono::seconds>(time).count();
}

// What leaving (or skipping away from) an item at position p of duration d does.
struct LeaveDecision {
    enum Kind { Keep, Save, Remove } kind = Keep;
    double fraction = 0; // for Save: p / d
};

// p and d in whole seconds. At most 10 s watched: nothing changes. More than 30 s
// left: the fraction is saved. Otherwise the end was reached: a movie's entry is
// removed (an episode's stays as it was).
LeaveDecision onLeave(qint64 positionSeconds, qint64 durationSeconds, bool isMovie);

// While a movie plays: between 5 and 30 s before its end it leaves continue watching
// (the end event covers the last seconds).
bool dropsNearEnd(qint64 positionSeconds, qint64 durationSeconds);

// Asked once per item: it has saved progress and has played past its first second.
bool asksToResume(double fraction, qint64 positionSeconds);
// The point to resume at: the saved fraction of the duration, in whole seconds.
qint64 resumePoint(qint64 durationSeconds, double fraction);
// "12:34", or "01:02:05" with hours.
QString resumeText(qint64 seconds);

} // namespace WatchProgress
