/*
 * Limits attempts with token buckets kept by address and by device. No timer refills them: the
 * level is worked out from the time since the last spend whenever it is asked for. The
 * authenticate calls check and spend in one step, while a portal sign-in asks signInWait first and
 * reports back through signInFailed only if it failed.
 */
#include "attempt_limits.h"

#include <algorithm>
#include <cmath>

namespace {

// Passing this size starts a sweep in spend; it is no hard cap, as buckets that are not yet full
// stay.
constexpr qsizetype kPruneAbove = 10000;

} // namespace

AttemptLimits::AttemptLimits() : AttemptLimits(Rates{}, &std::chrono::steady_clock::now) {}

AttemptLimits::AttemptLimits(Rates rates, Clock clock) : m_rates(rates), m_clock(std::move(clock)) {}

double AttemptLimits::tokensOf(const Buckets &buckets, const QString &key, const Rate &rate) const
{
    const auto found = buckets.constFind(key);
    if (found == buckets.constEnd())
        return rate.burst;
    // With a burst of 20 and 6 a minute, 5 tokens left 30 seconds ago are now 5 + 0.5 * 6 = 8.
    const double minutes = std::chrono::duration<double, std::ratio<60>>(m_clock() - found->at).count();
    return std::min(rate.burst, found->tokens + minutes * rate.perMinute);
}

int AttemptLimits::waitFor(double tokens, const Rate &rate) const
{
    if (tokens >= 1)
        return 0;
    // Half a token at 6 a minute needs 0.5 * 60 / 6 = 5 seconds. The result is at least 1 because
    // 0 means go ahead.
    return std::max(1, int(std::ceil((1 - tokens) * 60 / rate.perMinute)));
}

void AttemptLimits::spend(Buckets &buckets, const QString &key, const Rate &rate)
{
    const double tokens = tokensOf(buckets, key, rate);
    if (buckets.size() > kPruneAbove)
        prune(buckets, rate);
    // The refill so far is in the stored level, so the time restarts here. The floor of 0 keeps
    // repeated failures from building up a debt.
    buckets.insert(key, {std::max(0.0, tokens - 1), m_clock()});
}

int AttemptLimits::take(Buckets &buckets, const QString &key, const Rate &rate)
{
    // A refused attempt spends nothing, so trying too early does not lengthen the wait.
    const int wait = waitFor(tokensOf(buckets, key, rate), rate);
    if (wait == 0)
        spend(buckets, key, rate);
    return wait;
}

void AttemptLimits::prune(Buckets &buckets, const Rate &rate)
{
    for (auto it = buckets.begin(); it != buckets.end();) {
        if (tokensOf(buckets, it.key(), rate) >= rate.burst)
            it = buckets.erase(it);
        else
            ++it;
    }
}

int AttemptLimits::authenticateFromAddress(const QString &address)
{
    return m_rates.perAddress ? take(m_addresses, address, m_rates.authenticatePerAddress) : 0;
}

int AttemptLimits::authenticateAsDevice(const QString &deviceId)
{
    return take(m_devices, deviceId, m_rates.authenticatePerDevice);
}

int AttemptLimits::signInWait(const QString &address, const QString &mac) const
{
    const int byAddress = m_rates.perAddress
                              ? waitFor(tokensOf(m_failedAddresses, address, m_rates.failedSignInsPerAddress),
                                        m_rates.failedSignInsPerAddress)
                              : 0;
    // Without a MAC only the address counts; otherwise all such attempts would share one bucket
    // under the empty key.
    const int byDevice = mac.isEmpty() ? 0
                                       : waitFor(tokensOf(m_failedDevices, mac, m_rates.failedSignInsPerDevice),
                                                 m_rates.failedSignInsPerDevice);
    return std::max(byAddress, byDevice);
}

void AttemptLimits::signInFailed(const QString &address, const QString &mac)
{
    if (m_rates.perAddress)
        spend(m_failedAddresses, address, m_rates.failedSignInsPerAddress);
    if (!mac.isEmpty())
        spend(m_failedDevices, mac, m_rates.failedSignInsPerDevice);
}

QString AttemptLimits::masked(const QString &id)
{
    // Two characters from each end would give away an id of four whole; "abcdef" becomes "ab…ef".
    if (id.size() <= 4)
        return QStringLiteral("…");
    return id.left(2) + QStringLiteral("…") + id.right(2);
}
