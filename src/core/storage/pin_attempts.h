#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class StorageRepository;

// The brake on guessing the parental PIN: after kFreeMisses wrong PINs in a row every
// further check is refused for a while (30 s, doubling with each further miss, at most
// 15 minutes). The count and the end of the wait live in the core box, so a restart
// does not clear them; the right PIN does. Every place that compares a typed PIN with
// the stored one goes through here. UI thread only.
class PinAttempts {
public:
    static constexpr int kFreeMisses = 5;
    static constexpr int kFirstWaitSeconds = 30;
    static constexpr int kLongestWaitSeconds = 15 * 60;

    enum class Verdict { Right, Wrong, Refused };
    using Clock = std::function<qint64()>; // milliseconds since the epoch

    explicit PinAttempts(StorageRepository &storage, Clock now = {});

    // The wait that misses wrong PINs in a row earn: 0 below kFreeMisses.
    static int waitAfter(int misses);

    // Seconds until a PIN may be checked again; 0 when it may be now. A clock set back
    // never makes the wait longer than the one earned.
    int secondsLeft() const;
    // Compares typed with pin unless a wait is running (Refused, nothing counted).
    Verdict check(const QString &typed, const QString &pin);
    int misses() const;

private:
    StorageRepository &m_storage;
    Clock m_now;
};
