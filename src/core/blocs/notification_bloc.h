#pragma once

#include "blocs/bloc.h"
#include "blocs/notification_state.h"

class UtilRepository;

struct UpdateNotifications {
    QList<NotificationModelPtr> notifications;
};
struct ReadNotification {
    QString id;
};
struct ReadAllNotification {};

// The notifications still to read; reading one remembers its id in the store.
// Create with std::make_shared; UI thread only. The repository outlives the bloc.
class NotificationBloc : public Bloc<NotificationState> {
public:
    explicit NotificationBloc(UtilRepository &util);

    void updateNotifications(const QList<NotificationModelPtr> &notifications);
    void read(const QString &id);
    void readAll();

private:
    QCoro::Task<> onUpdateNotifications(UpdateNotifications event);
    QCoro::Task<> onReadNotification(ReadNotification event);
    QCoro::Task<> onReadAllNotification(ReadAllNotification event);

    UtilRepository &m_util;
};
