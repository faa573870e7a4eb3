#pragma once

#include <functional>
#include <memory>

#include "kernel/toolkit/GameEvent.h"

namespace kernel {

// A signal that work bound to something's lifetime should end. Main thread only. A default
// token is never signalled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return _state && _state->Cancelled; }
    // Called once when the signal fires; at once when it has fired already.
    Subscription Register(std::function<void()> callback) const {
        if (!callback || !_state) return {};
        if (_state->Cancelled) {
            callback();
            return {};
        }
        return _state->Fired.Subscribe(std::move(callback));
    }
    void Unregister(Subscription subscription) const {
        if (_state) _state->Fired.Unsubscribe(subscription);
    }

private:
    friend class CancellationSource;
    struct State {
        bool Cancelled = false;
        GameEvent<> Fired;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

// The owner's side of a CancellationToken.
class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<CancellationToken::State>()) {}
    CancellationToken Token() const { return CancellationToken(_state); }
    // Fires once; later calls do nothing.
    void Cancel() {
        if (_state->Cancelled) return;
        _state->Cancelled = true;
        _state->Fired.Raise();
    }

private:
    std::shared_ptr<CancellationToken::State> _state;
};

}  // namespace kernel
