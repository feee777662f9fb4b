#pragma once

#include "runtime/core_log.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#ifndef QT_NO_EMIT
#error "The project builds with QT_NO_EMIT: signals are raised with Q_EMIT, states with emit()."
#endif

// Tells Qt's side (QML bindings, screen controllers) that a state machine moved on.
class BlocNotifier : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void stateChanged();
};

// A state machine: events go to one handler each; a handler is a coroutine that
// emits states in order, and handlers of later events may run while an earlier
// one waits. A state equal to the current one is not delivered.
//
// Thread and ownership contract: UI thread only; blocs are owned by a
// std::shared_ptr (std::make_shared), and a running handler keeps its bloc alive
// until it ends, so a handler never resumes on a destroyed bloc.
template <class State> class Bloc : public std::enable_shared_from_this<Bloc<State>> {
public:
    using Listener = std::function<void(const State &)>;

    explicit Bloc(State initial) : m_state(std::move(initial)) {}
    virtual ~Bloc() = default;
    Bloc(const Bloc &) = delete;
    Bloc &operator=(const Bloc &) = delete;

    const State &state() const { return m_state; }

    // Called after every delivered state, in the order listeners were added.
    int listen(Listener listener)
    {
        m_listeners.push_back({++m_lastListenerId, std::move(listener)});
        return m_lastListenerId;
    }
    void unlisten(int id)
    {
        std::erase_if(m_listeners, [id](const auto &entry) { return entry.first == id; });
    }

    BlocNotifier *notifier() { return &m_notifier; }

protected:
    void emit(State next)
    {
        if (next == m_state)
            return;
        m_state = std::move(next);
        // A listener may add or remove listeners; notify the ones present now.
        const auto listeners = m_listeners;
        for (const auto &entry : listeners)
            entry.second(m_state);
        Q_EMIT m_notifier.stateChanged();
    }

    // Starts handler(event) as its own coroutine and returns at its first wait.
    template <class Derived, class Event> void dispatch(QCoro::Task<> (Derived::*handler)(Event), Event event)
    {
        auto self = std::static_pointer_cast<Derived>(this->shared_from_this());
        run(std::move(self), handler, std::move(event));
    }

private:
    template <class Derived, class Event>
    static QCoro::Task<> run(std::shared_ptr<Derived> self, QCoro::Task<> (Derived::*handler)(Event), Event event)
    {
        try {
            co_await ((*self).*handler)(std::move(event));
        } catch (...) {
            qCDebug(lcCore) << "an event handler failed: an unknown error";
            // Handlers report their own failures as states; nothing may escape to the loop.
        }
    }

    State m_state;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_lastListenerId = 0;
    BlocNotifier m_notifier;
};
