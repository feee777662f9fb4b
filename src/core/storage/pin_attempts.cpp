/*
 * Keeps the count of wrong PINs and the end of the wait in storage; check() asks secondsLeft()
 * first, then either clears both values or raises the count and, from the fifth miss on, stores a
 * new end.
 */
#include "storage/pin_attempts.h"

#include "storage/storage_keys.h"
#include "storage/storage_repository.h"

#include <QDateTime>

#include <algorithm>

PinAttempts::PinAttempts(StorageRepository &storage, Clock now)
    : m_storage(storage), m_now(now ? std::move(now) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
}

int PinAttempts::waitAfter(int misses)
{
    if (misses < kFreeMisses)
        return 0;
    // 30 s << 5 already passes the longest wait: no shift past that.
    const int doublings = std::min(misses - kFreeMisses, 5);
    // Misses 5, 6 and 9 give 30, 60 and 480 s; from 10 on, 960 is cut to 900.
    return std::min(kFirstWaitSeconds << doublings, kLongestWaitSeconds);
}

int PinAttempts::misses() const
{
    return std::max(0, m_storage.getCoreData(StorageKeys::lockMisses).toInt());
}

int PinAttempts::secondsLeft() const
{
    const qint64 until = m_storage.getCoreData(StorageKeys::lockRefusedUntil).toLongLong();
    const qint64 leftMs = std::min<qint64>(until - m_now(), qint64(waitAfter(misses())) * 1000);
    // Rounds up: 1 ms left still counts as 1 s, so check() refuses until the wait is fully over.
    return leftMs <= 0 ? 0 : int((leftMs + 999) / 1000);
}

PinAttempts::Verdict PinAttempts::check(const QString &typed, const QString &pin)
{
    if (secondsLeft() > 0)
        return Verdict::Refused;
    if (typed == pin) {
        if (misses() > 0) {
            m_storage.saveCoreData(StorageKeys::lockMisses, QString());
            m_storage.saveCoreData(StorageKeys::lockRefusedUntil, QString());
        }
        return Verdict::Right;
    }
    // The count outlasts the wait, so the next miss after it earns a longer one.
    const int missed = misses() + 1;
    m_storage.saveCoreData(StorageKeys::lockMisses, QString::number(missed));
    if (const int wait = waitAfter(missed))
        m_storage.saveCoreData(StorageKeys::lockRefusedUntil, QString::number(m_now() + qint64(wait) * 1000));
    return Verdict::Wrong;
}
