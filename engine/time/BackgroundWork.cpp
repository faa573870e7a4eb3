#include "engine/time/BackgroundWork.h"

#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

struct Counter {
    std::mutex Mutex;
    std::condition_variable Idle;
    std::size_t InFlight = 0;
    bool Settling = false;
};

// The process's one count: work can start before any engine exists and end after it has gone.
Counter& Shared() {
    static Counter counter;
    return counter;
}

}  // namespace

BackgroundWork::Token& BackgroundWork::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        End();
        _held = other._held;
        other._held = false;
    }
    return *this;
}

void BackgroundWork::Token::End() {
    if (!_held) return;
    _held = false;
    Counter& counter = Shared();
    std::lock_guard lock(counter.Mutex);
    if (--counter.InFlight == 0) counter.Idle.notify_all();
}

BackgroundWork::Token BackgroundWork::Begin() {
    Counter& counter = Shared();
    std::lock_guard lock(counter.Mutex);
    ++counter.InFlight;
    return Token(true);
}

void BackgroundWork::WaitIdle() {
    Counter& counter = Shared();
    std::unique_lock lock(counter.Mutex);
    counter.Idle.wait(lock, [&] { return counter.InFlight == 0; });
}

void BackgroundWork::Settle() {
    bool settling = false;
    {
        std::lock_guard lock(Shared().Mutex);
        settling = Shared().Settling;
    }
    if (settling) WaitIdle();
}

void BackgroundWork::SetSettling(bool settling) {
    std::lock_guard lock(Shared().Mutex);
    Shared().Settling = settling;
}

}  // namespace engine
