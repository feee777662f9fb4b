#pragma once

#include <QByteArray>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <string>

// The provider's wall clock: panels state times in their own time zone, which
// is what gives the app a provider time offset to apply.
class WallClock {
public:
    explicit WallClock(QTimeZone zone);

    static qint64 now();
    QByteArray zoneId() const { return m_zone.id(); }
    // Seconds the provider's zone is ahead of UTC at that time.
    int offsetAt(qint64 epochSeconds) const;
    // "yyyy-MM-dd HH:mm:ss" in the provider's zone.
    std::string format(qint64 epochSeconds) const;
    // Catch-up start "yyyy-MM-dd:HH-mm" read in the provider's zone.
    std::optional<qint64> parseCatchUpStart(const QString &text) const;

private:
    QTimeZone m_zone;
};
