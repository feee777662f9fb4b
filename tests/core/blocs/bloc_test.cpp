/*
 * Exercises the Bloc base through a small counter machine: a public method dispatches an event, a
 * coroutine handler emits states, and listeners record what arrives. The tests pin down delivery
 * order, the dropping of equal states, interleaved handlers, the bloc's lifetime and the reach of
 * an exception. Handlers that sleep go on only while pump runs the event loop.
 */
#include "blocs/bloc.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QString>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct CounterState {
    QString status;
    int value = 0;
    int ignored = 0; // takes no part in equality, like a selected programme
    bool operator==(const CounterState &o) const { return status == o.status && value == o.value; }
};

struct SetLater {
    int value;
    std::chrono::milliseconds wait;
};

class CounterBloc : public Bloc<CounterState> {
public:
    CounterBloc() : Bloc(CounterState{QStringLiteral("INIT")}) {}

    void setLater(int value, std::chrono::milliseconds wait)
    {
        dispatch(&CounterBloc::onSetLater, SetLater{value, wait});
    }
    void fail() { dispatch(&CounterBloc::onFail, 0); }
    void touchIgnored(int ignored) { dispatch(&CounterBloc::onTouchIgnored, ignored); }

    int finishedHandlers = 0;

private:
    QCoro::Task<> onSetLater(SetLater event)
    {
        // The old value travels with SET, so the new one shows only after the wait.
        emit(CounterState{QStringLiteral("SET"), state().value});
        co_await QCoro::sleepFor(event.wait);
        emit(CounterState{QStringLiteral("SETTED"), event.value});
        ++finishedHandlers;
    }
    QCoro::Task<> onFail(int)
    {
        emit(CounterState{QStringLiteral("FAILING"), state().value});
        throw std::runtime_error("handler failure");
        // Never reached, but it makes the function a coroutine, so the exception ends up in the
        // task instead of going straight to the caller.
        co_return;
    }
    QCoro::Task<> onTouchIgnored(int ignored)
    {
        CounterState next = state();
        next.ignored = ignored;
        emit(next);
        co_return;
    }
};

void pump(std::chrono::milliseconds time)
{
    QCoro::waitFor(QCoro::sleepFor(time));
}

TEST(Bloc, DeliversInEmissionOrderAndDropsEqualStates)
{
    auto bloc = std::make_shared<CounterBloc>();
    QStringList seen;
    bloc->listen([&seen](const CounterState &s) { seen << s.status + QString::number(s.value); });
    QSignalSpy changed(bloc->notifier(), &BlocNotifier::stateChanged);

    bloc->setLater(1, 0ms);
    pump(20ms);
    // Only a field outside equality changes: nothing is delivered.
    bloc->touchIgnored(5);
    // The equal state is dropped whole, not just kept from listeners, so the 5 is lost.
    EXPECT_EQ(bloc->state().ignored, 0);
    EXPECT_EQ(seen, QStringList({"SET0", "SETTED1"}));
    EXPECT_EQ(changed.count(), 2);
}

TEST(Bloc, HandlersInterleaveAndTheLastEmissionWins)
{
    auto bloc = std::make_shared<CounterBloc>();
    QStringList seen;
    bloc->listen([&seen](const CounterState &s) { seen << s.status + QString::number(s.value); });

    // Both start before either finishes; the first one's intermediate state is
    // equal to the second's and is therefore delivered once.
    bloc->setLater(1, 30ms);
    bloc->setLater(2, 10ms);
    pump(60ms);
    // SETTED2 comes at 10 ms and SETTED1 at 30 ms, so the event sent first has the last word.
    EXPECT_EQ(seen, QStringList({"SET0", "SETTED2", "SETTED1"}));
    EXPECT_EQ(bloc->state().value, 1);
}

TEST(Bloc, ARunningHandlerKeepsItsBlocAlive)
{
    std::weak_ptr<CounterBloc> weak;
    {
        auto bloc = std::make_shared<CounterBloc>();
        weak = bloc;
        bloc->setLater(7, 10ms);
    }
    // The test's own pointer is gone here; the sleeping handler still holds the bloc and lets go
    // when it ends.
    EXPECT_FALSE(weak.expired());
    pump(30ms);
    EXPECT_TRUE(weak.expired());
}

TEST(Bloc, AThrowingHandlerStopsAloneAndListenersCanLeave)
{
    auto bloc = std::make_shared<CounterBloc>();
    int calls = 0;
    const int id = bloc->listen([&calls](const CounterState &) { ++calls; });
    bloc->fail();
    // Read without pumping: a handler runs inside dispatch up to its first wait.
    EXPECT_EQ(bloc->state().status, QStringLiteral("FAILING"));
    bloc->unlisten(id);
    bloc->setLater(3, 0ms);
    pump(10ms);
    // The one call is FAILING; SET and SETTED came after unlisten.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bloc->state().value, 3);
}

} // namespace
