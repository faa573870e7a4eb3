#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace ads::applovin {

// Tells callbacks that outlive their owner (SDK listeners are never removed, queued closures and
// timers run later) that the owner is gone. The SDK's threads test it under its lock; the main
// thread, the only one that ends owners, tests it directly.
class CallbackGuard {
public:
    struct State {
        std::mutex Mutex;
        bool Alive = true;
        // The owner's unit id as its callbacks compare it: a copy, because the owner's own
        // answer cannot be asked for while the owner is being destroyed.
        std::string AdUnitId;
    };
    using Token = std::shared_ptr<State>;

    CallbackGuard() = default;
    CallbackGuard(const CallbackGuard&) = delete;
    CallbackGuard& operator=(const CallbackGuard&) = delete;
    ~CallbackGuard() {
        std::lock_guard lock(_state->Mutex);
        _state->Alive = false;
    }

    Token Get() const { return _state; }
    // Main thread: the id the callbacks compare from now on.
    void SetAdUnitId(const std::string& id) {
        std::lock_guard lock(_state->Mutex);
        _state->AdUnitId = id;
    }

private:
    Token _state = std::make_shared<State>();
};

}  // namespace ads::applovin
