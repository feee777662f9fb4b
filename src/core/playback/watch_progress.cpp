/*
 * Applies the continue-watching rules to whole seconds and keeps no state of its own. Leaving an
 * item turns its position into a fraction, and resuming turns that fraction back into a position.
 */
#include "playback/watch_progress.h"

namespace WatchProgress {

namespace {
constexpr qint64 kTooShortToKeep = 10;
constexpr qint64 kEndZone = 30;
constexpr qint64 kEndEventZone = 5;

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

LeaveDecision onLeave(qint64 positionSeconds, qint64 durationSeconds, bool isMovie)
{
    if (positionSeconds <= kTooShortToKeep)
        return {};
    // Past this test the duration is above 40, so the division is never by zero: 600 of 2400 s
    // saves 0.25.
    if (durationSeconds - positionSeconds > kEndZone)
        return {LeaveDecision::Save, double(positionSeconds) / double(durationSeconds)};
    return {isMovie ? LeaveDecision::Remove : LeaveDecision::Keep};
}

bool dropsNearEnd(qint64 positionSeconds, qint64 durationSeconds)
{
    const qint64 left = durationSeconds - positionSeconds;
    // Both limits are exclusive: 6 to 29 s left count.
    return durationSeconds > 0 && positionSeconds > 0 && left > kEndEventZone && left < kEndZone;
}

bool asksToResume(double fraction, qint64 positionSeconds)
{
    return fraction > 0 && positionSeconds > 1;
}

qint64 resumePoint(qint64 durationSeconds, double fraction)
{
    return qint64(double(durationSeconds) * fraction);
}

QString resumeText(qint64 seconds)
{
    const qint64 hours = seconds / 3600;
    // The remainder is taken before the division: 7384 s leaves 184 s, giving "02:03:04".
    const QString minutesAndSeconds = twoDigits(seconds % 3600 / 60) + u':' + twoDigits(seconds % 60);
    return hours ? twoDigits(hours) + u':' + minutesAndSeconds : minutesAndSeconds;
}

} // namespace WatchProgress
