#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "kernel/toolkit/GameEvent.h"
#include "kernel/toolkit/InitializationResult.h"

namespace kernel::internal {

// The waiters of a one-shot asynchronous start. Each waiter leaves the list once it has called
// back; a raise calls the list as it stood when the raise began.
class ReadinessWaiters {
public:
    // Calls back with the first result: at once when `ready`, else at the next raise.
    void WhenReady(bool ready, InitializationResult current,
                   std::function<void(InitializationResult)> callback) {
        if (!callback) return;
        if (ready) {
            callback(current);
            return;
        }
        Add([callback = std::move(callback)](InitializationResult result) {
            callback(result);
            return true;
        });
    }

    // Calls back once the result is `wanted`: at once when already ready with it, else at the first
    // raise that carries it (never, when the first result differs, since no later raise comes).
    void WhenResult(bool ready, InitializationResult current, InitializationResult wanted,
                    std::function<void()> callback) {
        if (!callback) return;
        if (ready && current == wanted) {
            callback();
            return;
        }
        Add([callback = std::move(callback), wanted](InitializationResult result) {
            if (result != wanted) return false;
            callback();
            return true;
        });
    }

    void Raise(InitializationResult result) { _event.Raise(result); }

private:
    // The waiter answers whether it is done.
    void Add(std::function<bool(InitializationResult)> waiter) {
        struct Registration {
            Subscription Id;
            std::atomic<bool> Done{false};
        };
        auto registration = std::make_shared<Registration>();
        registration->Id =
            _event.Subscribe([this, registration, waiter = std::move(waiter)](InitializationResult r) {
                if (registration->Done.load(std::memory_order_acquire)) return;
                if (!waiter(r)) return;
                registration->Done.store(true, std::memory_order_release);
                _event.Unsubscribe(registration->Id);
            });
    }

    GameEvent<InitializationResult> _event;
};

}  // namespace kernel::internal
