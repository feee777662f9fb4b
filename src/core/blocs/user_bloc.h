#pragma once

#include "blocs/bloc.h"
#include "blocs/user_state.h"

struct UserExpiredUpdate {
    QString expireAt;
};

// The selected provider account's expiry. Create with std::make_shared; UI thread only.
class UserBloc : public Bloc<UserState> {
public:
    UserBloc();

    void updateExpired(const QString &expireAt);

private:
    QCoro::Task<> onUserExpiredUpdate(UserExpiredUpdate event);
};
