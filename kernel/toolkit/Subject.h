#pragma once

#include "kernel/toolkit/SubscriberList.h"
#include "kernel/toolkit/Subscription.h"

#include <cmath>
#include <concepts>
#include <functional>
#include <utility>

namespace kernel {

// When a write counts as a change: the type's own == unless a type brings a ValueEquality of its
// own because its == does not say "same value".
template <typename T>
struct ValueEquality {
    static bool Equal(const T& a, const T& b) { return a == b; }
};

// Floats compare as values, not as IEEE numbers: NaN equals NaN (so rewriting NaN is no change)
// and +0 equals -0.
template <std::floating_point T>
struct ValueEquality<T> {
    static bool Equal(T a, T b) { return a == b || (std::isnan(a) && std::isnan(b)); }
};

// An observable value. Subscribe and Unsubscribe may run on any thread; reads, writes and
// notifications take no lock and belong to one thread (the main thread).
template <typename T>
class Subject {
public:
    // `init` is true only for the call Subscribe makes to the new subscriber.
    using SubscriptionCallback = std::function<void(bool init, const T& value)>;

    explicit Subject(T initialValue) : _value(std::move(initialValue)) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    const T& Value() const { return _value; }
    operator const T&() const { return _value; }

    // An equal value changes nothing. Otherwise the value is stored before anyone is called, so
    // callbacks already read it; the callbacks called are those registered when the write began.
    // A callback that throws ends the pass and the value stays stored.
    void SetValue(T newValue) {
        if (ValueEquality<T>::Equal(_value, newValue)) return;
        auto list = _subscribers.Take();
        // Our own copy: a callback may write the subject again, and the rest of this pass must still
        // hand out the value of this write.
        const T value = std::move(newValue);
        _value = value;
        if (!list) return;
        for (const auto& entry : *list) (*entry.Invoke)(false, value);
    }

    void SetWithoutNotify(T newValue) { _value = std::move(newValue); }

    // Registers the callback, then calls it alone with (true, current value). The same callback may
    // be registered several times. An empty callback is ignored and yields an empty handle.
    Subscription Subscribe(SubscriptionCallback callback) {
        if (!callback) return {};
        Subscription subscription = _subscribers.Add(callback);
        callback(true, _value);
        return subscription;
    }

    // Returns whether the registration was still there.
    bool Unsubscribe(Subscription subscription) { return _subscribers.Remove(subscription); }

private:
    SubscriberList<SubscriptionCallback> _subscribers;
    T _value;
};

}  // namespace kernel
