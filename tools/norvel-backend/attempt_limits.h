#pragma once

#include <QHash>
#include <QString>

#include <chrono>
#include <functional>

// How often a client may try: sign-ins per client address and per device, so that
// walking through device ids or guessing a device key is slow, while a real device's
// start and a person at the portal never meet a limit. Token buckets: a burst, then
// a steady rate. Kept in this process's memory (a process behind a load balancer
// limits what reaches it). Event-loop thread only.
class AttemptLimits {
public:
    struct Rate {
        double burst = 0;
        double perMinute = 0;
    };
    struct Rates {
        // Many devices may share an address (one home, one office).
        Rate authenticatePerAddress{120, 60};
        // A device signs in when the app starts and when the user reloads.
        Rate authenticatePerDevice{20, 6};
        // Wrong MAC address and key pairs at the portal.
        Rate failedSignInsPerAddress{20, 4};
        Rate failedSignInsPerDevice{10, 2};
        // Off where every client comes through one address (a load balancer).
        bool perAddress = true;
    };
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // The rates above, on the steady clock.
    AttemptLimits();
    AttemptLimits(Rates rates, Clock clock);

    // 0 when this sign-in may go ahead (and is counted), else whole seconds to wait.
    int authenticateFromAddress(const QString &address);
    int authenticateAsDevice(const QString &deviceId);
    // Before a portal sign-in is checked: 0, or whole seconds to wait. Only failures count.
    int signInWait(const QString &address, const QString &mac) const;
    void signInFailed(const QString &address, const QString &mac);

    // An id shortened for logs: enough to tell refusals apart, not to reuse it.
    static QString masked(const QString &id);

private:
    struct Bucket {
        double tokens = 0;
        std::chrono::steady_clock::time_point at;
    };
    using Buckets = QHash<QString, Bucket>;

    // Tokens now, refilled since the last use.
    double tokensOf(const Buckets &buckets, const QString &key, const Rate &rate) const;
    int waitFor(double tokens, const Rate &rate) const;
    int take(Buckets &buckets, const QString &key, const Rate &rate);
    void spend(Buckets &buckets, const QString &key, const Rate &rate);
    // Drops the buckets that are full again, which count as absent: walking through
    // ids must not grow the memory without bound.
    void prune(Buckets &buckets, const Rate &rate);

    Rates m_rates;
    Clock m_clock;
    Buckets m_addresses;
    Buckets m_devices;
    Buckets m_failedAddresses;
    Buckets m_failedDevices;
};
