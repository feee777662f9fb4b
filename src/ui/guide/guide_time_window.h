#pragma once

#include <QList>
#include <QString>
#include <QTimeZone>

// The stretch of time the guide grid shows: from a half-hour mark of the local clock, a
// fixed length of real time. Widths on screen are proportional to real seconds, so a day
// with a change of daylight saving time shows a mark twice (autumn) or skips one (spring),
// and a day jump keeps the clock time, over 23, 24 or 25 hours. Value type.
class GuideTimeWindow {
public:
    static constexpr qint64 kHalfHour = 30 * 60;
    static constexpr qint64 kDefaultLength = 4 * kHalfHour;

    struct Mark {
        qint64 at = 0; // seconds since the epoch
        QString label; // the local clock, "HH:mm"

        bool operator==(const Mark &) const = default;
    };

    GuideTimeWindow() = default;
    GuideTimeWindow(qint64 start, QTimeZone zone, qint64 length = kDefaultLength);

    // The window that starts at the half-hour mark at or before t.
    static GuideTimeWindow around(qint64 t, const QTimeZone &zone, qint64 length = kDefaultLength);
    // The last half-hour mark of the local clock at or before t.
    static qint64 halfHourFloor(qint64 t, const QTimeZone &zone);
    // The same local clock time days later (or earlier); a clock time that does not exist
    // that day (skipped by a change of daylight saving time) moves on to the next that does.
    static qint64 shiftDays(qint64 t, int days, const QTimeZone &zone);

    qint64 start() const { return m_start; }
    qint64 stop() const { return m_start + m_length; }
    qint64 length() const { return m_length; }
    bool contains(qint64 t) const { return t >= m_start && t < stop(); }
    bool overlaps(qint64 from, qint64 to) const { return from < stop() && to > m_start; }

    // The half-hour marks inside the window, from its start.
    QList<Mark> marks() const;
    // The local date of the window's start, as the locale writes a day ("Tue 18 Dec").
    QString dayText(const QString &format = QStringLiteral("ddd d MMM")) const;
    // Where t falls across the window, 0 at its start and 1 at its end (not clamped).
    double fraction(qint64 t) const { return double(t - m_start) / double(m_length); }

    GuideTimeWindow startingAt(qint64 t) const { return around(t, m_zone, m_length); }
    GuideTimeWindow movedBy(qint64 seconds) const { return startingAt(m_start + seconds); }
    GuideTimeWindow movedDays(int days) const { return startingAt(shiftDays(m_start, days, m_zone)); }

    bool operator==(const GuideTimeWindow &other) const
    {
        return m_start == other.m_start && m_length == other.m_length;
    }

private:
    qint64 m_start = 0;
    qint64 m_length = kDefaultLength;
    QTimeZone m_zone = QTimeZone::systemTimeZone();
};
