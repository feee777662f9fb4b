/*
 * Keeps the list of unread notifications and takes entries out once they are read. Each public
 * call dispatches an event to its handler. The two read handlers emit SELECT, wait for the
 * repository to record the reading, and only then shorten the list, so entries stay visible during
 * the wait.
 */
#include "blocs/notification_bloc.h"

#include "repositories/util_repository.h"

NotificationBloc::NotificationBloc(UtilRepository &util) : Bloc(NotificationState{}), m_util(util) {}

void NotificationBloc::updateNotifications(const QList<NotificationModelPtr> &notifications)
{
    dispatch(&NotificationBloc::onUpdateNotifications, UpdateNotifications{notifications});
}

void NotificationBloc::read(const QString &id)
{
    dispatch(&NotificationBloc::onReadNotification, ReadNotification{id});
}

void NotificationBloc::readAll()
{
    dispatch(&NotificationBloc::onReadAllNotification, ReadAllNotification{});
}

QCoro::Task<> NotificationBloc::onUpdateNotifications(UpdateNotifications event)
{
    emit(state().copyWith(NotiProcessStatus::UPDATED, {.notifications = std::move(event.notifications)}));
    co_return;
}

QCoro::Task<> NotificationBloc::onReadNotification(ReadNotification event)
{
    emit(state().copyWith(NotiProcessStatus::SELECT));
    // The false flag asks for this one id; onReadAllNotification passes true and no id.
    co_await m_util.readNoti(state().notifications, false, event.id);
    // The list as it is now: another event may have replaced it meanwhile.
    QList<NotificationModelPtr> unread = state().notifications;
    // Works on a copy, leaving the emitted state's list untouched. An id that isn't in the list
    // removes nothing, and READ is emitted all the same.
    unread.removeIf([&event](const NotificationModelPtr &n) { return n->id == event.id; });
    emit(state().copyWith(NotiProcessStatus::READ, {.notifications = std::move(unread)}));
}

QCoro::Task<> NotificationBloc::onReadAllNotification(ReadAllNotification)
{
    emit(state().copyWith(NotiProcessStatus::SELECT));
    co_await m_util.readNoti(state().notifications, true);
    emit(state().copyWith(NotiProcessStatus::READ_ALL, {.notifications = QList<NotificationModelPtr>()}));
}
