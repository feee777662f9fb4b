#pragma once

#include <QString>

// The parental PIN as stored: salted PBKDF2-SHA256, never the PIN itself.
// Form: "pbkdf2-sha256$ITERATIONS$SALT$HASH" with SALT and HASH in Base64.
// A four-digit PIN falls to a search of its 10,000 values whatever the round count, so
// the rounds stay low: the app waits for this call at start. OpenSSL's PBKDF2 (same
// output as any other) is some ten times faster than Qt's, whose 4,096 rounds held the
// single-threaded service for about 35 ms a call.
class PinHash {
public:
    static constexpr int kIterations = 4096;

    static QString make(const QString &pin);
};
