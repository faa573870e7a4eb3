#pragma once

#include <atomic>
#include <thread>

namespace kernel::internal {

// The main-thread queue's lock: re-entrant for its holder (an action queues more while the drain
// holds the lock), and built for very short holds by many producers: a waiter spins with a growing
// pause, then yields, then sleeps until the holder lets go.
class QueueLock {
public:
    void lock() {
        const std::thread::id self = std::this_thread::get_id();
        // Only this thread ever stores its own id, so the test is exact.
        if (_owner.load(std::memory_order_relaxed) == self) {
            ++_depth;
            return;
        }
        // Backing off keeps the waiting producers from fighting over the lock's cache line.
        int backoff = 1;
        int yields = 0;
        while (_locked.load(std::memory_order_relaxed) || _locked.exchange(true, std::memory_order_acquire)) {
            if (backoff <= MAX_BACKOFF) {
                for (int i = 0; i < backoff; ++i) Relax();
                backoff *= 2;
            } else if (yields < YIELDS) {
                ++yields;
                std::this_thread::yield();
            } else {
                _locked.wait(true, std::memory_order_relaxed);
            }
        }
        _owner.store(self, std::memory_order_relaxed);
        _depth = 1;
    }

    void unlock() {
        if (--_depth > 0) return;
        _owner.store(std::thread::id(), std::memory_order_relaxed);
        _locked.store(false, std::memory_order_release);
        _locked.notify_one();
    }

private:
    static constexpr int MAX_BACKOFF = 1024;
    static constexpr int YIELDS = 16;

    static void Relax() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    std::atomic<bool> _locked{false};
    std::atomic<std::thread::id> _owner{};
    int _depth = 0;
};

}  // namespace kernel::internal
