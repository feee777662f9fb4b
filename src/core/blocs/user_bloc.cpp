/*
 * An expiry reaches the state in two emits: the first changes the status and leaves the old text
 * readable, the second, 50 ms later, brings the new text.
 */
#include "blocs/user_bloc.h"

#include <QCoro/QCoroTimer>

using namespace std::chrono_literals;

UserBloc::UserBloc() : Bloc(UserState{}) {}

void UserBloc::updateExpired(const QString &expireAt)
{
    dispatch(&UserBloc::onUserExpiredUpdate, UserExpiredUpdate{expireAt});
}

QCoro::Task<> UserBloc::onUserExpiredUpdate(UserExpiredUpdate event)
{
    // The step between lets an unchanged expiry still be delivered.
    emit(state().copyWith(UserProcessStatus::EXPIRE_UPDATE));
    co_await QCoro::sleepFor(50ms);
    emit(state().copyWith(UserProcessStatus::EXPIRE_UPDATED, {.expireAt = std::move(event.expireAt)}));
}
