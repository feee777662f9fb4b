#pragma once

#include "records/notification_model.h"

#include <QList>
#include <optional>

enum class NotiProcessStatus {
    INIT,
    UPDATED,
    SELECT,
    READ,
    READ_ALL,
};

struct NotificationStateChanges {
    std::optional<QList<NotificationModelPtr>> notifications;
};

// The unread notifications offered to the user, in the backend's order.
struct NotificationState {
    NotiProcessStatus status = NotiProcessStatus::INIT;
    QList<NotificationModelPtr> notifications; // empty until the first list

    NotificationState copyWith(NotiProcessStatus newStatus, NotificationStateChanges changes = {}) const
    {
        NotificationState next = *this;
        next.status = newStatus;
        if (changes.notifications)
            next.notifications = std::move(*changes.notifications);
        return next;
    }

    // Notifications compare element by element, each by identity.
    bool operator==(const NotificationState &other) const
    {
        return status == other.status && notifications == other.notifications;
    }
};
