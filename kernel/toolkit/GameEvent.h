#pragma once

#include "kernel/toolkit/SubscriberList.h"
#include "kernel/toolkit/Subscription.h"

#include <functional>
#include <utility>

namespace kernel {

// An event with no payload (GameEvent<>) or with one (GameEvent<T>). Subscribe and Unsubscribe
// may run on any thread; a raise calls the callbacks registered when it began, in subscription
// order, so a callback removed during a raise is still called by it and one added is not.
template <typename... Args>
class GameEvent {
public:
    using EventCallback = std::function<void(Args...)>;

    GameEvent() = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    // The same callback may be registered several times; each registration is called. An empty
    // callback is ignored and yields an empty handle.
    Subscription Subscribe(EventCallback callback) {
        if (!callback) return {};
        return _subscribers.Add(std::move(callback));
    }

    // Returns whether the registration was still there.
    bool Unsubscribe(Subscription subscription) { return _subscribers.Remove(subscription); }

    // A callback that throws ends the raise; the exception reaches the raiser.
    void Raise(const Args&... args) const {
        auto list = _subscribers.Take();
        if (!list) return;
        for (const auto& entry : *list) (*entry.Invoke)(args...);
    }

private:
    SubscriberList<EventCallback> _subscribers;
};

}  // namespace kernel
