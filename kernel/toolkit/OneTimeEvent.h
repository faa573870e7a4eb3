#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kernel {

// Names a OneTimeEvent callback, since callbacks cannot be compared: the object it belongs to and,
// when one object subscribes several callbacks, a slot telling them apart.
struct CallbackId {
    const void* Owner = nullptr;
    std::uint64_t Slot = 0;
    friend bool operator==(const CallbackId&, const CallbackId&) = default;
};

// A latched event: it stays raised until Reset. While not raised, Subscribe queues the callback
// for the next Raise, which calls it once and drops it; while raised, Subscribe calls it at once.
// An id that was once queued is ignored by every later Subscribe, also after Reset.
//
// Queue, known ids and the raised flag are one immutable state replaced by compare-and-swap, so a
// Subscribe racing a Raise is either queued before the raise took its list or sees the flag.
class OneTimeEvent {
public:
    using Callback = std::function<void()>;

    OneTimeEvent() = default;
    OneTimeEvent(const OneTimeEvent&) = delete;
    OneTimeEvent& operator=(const OneTimeEvent&) = delete;

    // Throws std::invalid_argument for an id without owner or an empty callback.
    void Subscribe(CallbackId id, Callback callback) {
        Require(id);
        if (!callback) throw std::invalid_argument("callback");
        auto invoke = std::make_shared<const Callback>(std::move(callback));
        StatePtr current = _state.load(std::memory_order_acquire);
        for (;;) {
            if (current->Knows(id)) return;
            if (current->Raised) {
                // Not remembered: each such Subscribe calls again.
                (*invoke)();
                return;
            }
            auto next = std::make_shared<State>(*current);
            next->Known.push_back(id);
            next->Queue.push_back(Waiter{id, invoke, std::make_shared<std::atomic<bool>>(false)});
            if (Swap(current, std::move(next))) return;
        }
    }

    // Drops the queued callback of that id; the id stays known. Throws std::invalid_argument for an
    // id without owner.
    void Unsubscribe(CallbackId id) {
        Require(id);
        RemoveWaiter(id);
    }

    // Sets the flag, then calls the callbacks queued when it did, oldest first. Each one leaves the
    // queue before it runs. A callback that throws ends the raise; those not yet called stay queued.
    void Raise() {
        StatePtr current = _state.load(std::memory_order_acquire);
        for (;;) {
            auto next = std::make_shared<State>(*current);
            next->Raised = true;
            if (Swap(current, next)) {
                current = std::move(next);
                break;
            }
        }
        for (const Waiter& waiter : current->Queue) {
            RemoveWaiter(waiter.Id);
            // Two raises on two threads may hold the same waiter; only one of them calls it.
            if (waiter.Called->exchange(true, std::memory_order_acq_rel)) continue;
            (*waiter.Invoke)();
        }
    }

    void Reset() {
        StatePtr current = _state.load(std::memory_order_acquire);
        for (;;) {
            if (!current->Raised) return;
            auto next = std::make_shared<State>(*current);
            next->Raised = false;
            if (Swap(current, std::move(next))) return;
        }
    }

private:
    struct Waiter {
        CallbackId Id;
        std::shared_ptr<const Callback> Invoke;
        std::shared_ptr<std::atomic<bool>> Called;
    };
    struct State {
        std::vector<Waiter> Queue;
        std::vector<CallbackId> Known;  // never shrinks
        bool Raised = false;
        bool Knows(const CallbackId& id) const {
            return std::find(Known.begin(), Known.end(), id) != Known.end();
        }
    };
    using StatePtr = std::shared_ptr<const State>;

    static void Require(const CallbackId& id) {
        if (id.Owner == nullptr) throw std::invalid_argument("id");
    }

    bool Swap(StatePtr& expected, std::shared_ptr<State> next) {
        return _state.compare_exchange_weak(expected, StatePtr(std::move(next)), std::memory_order_acq_rel,
                                            std::memory_order_acquire);
    }

    void RemoveWaiter(const CallbackId& id) {
        StatePtr current = _state.load(std::memory_order_acquire);
        for (;;) {
            auto it = std::find_if(current->Queue.begin(), current->Queue.end(),
                                   [&](const Waiter& waiter) { return waiter.Id == id; });
            if (it == current->Queue.end()) return;
            auto next = std::make_shared<State>(*current);
            next->Queue.erase(next->Queue.begin() + (it - current->Queue.begin()));
            if (Swap(current, std::move(next))) return;
        }
    }

    std::atomic<StatePtr> _state{std::make_shared<const State>()};
};

}  // namespace kernel
