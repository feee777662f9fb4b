#pragma once

#include <QString>
#include <optional>

enum class UserProcessStatus {
    INIT,
    EXPIRE_UPDATE,
    EXPIRE_UPDATED,
};

struct UserStateChanges {
    std::optional<QString> expireAt;
};

// The provider account's expiry, as the provider wrote it ("null" when it sent none).
struct UserState {
    UserProcessStatus status = UserProcessStatus::INIT;
    QString expireAt;

    UserState copyWith(UserProcessStatus newStatus, UserStateChanges changes = {}) const
    {
        UserState next = *this;
        next.status = newStatus;
        if (changes.expireAt)
            next.expireAt = std::move(*changes.expireAt);
        return next;
    }

    bool operator==(const UserState &other) const { return status == other.status && expireAt == other.expireAt; }
};

// The expiry as the home screen shows it: "Unlimited" for "", the day "yyyy-MM-dd"
// in local time for whole epoch seconds, "Unknown" for anything else ("null").
QString expiryText(const QString &expireAt);
