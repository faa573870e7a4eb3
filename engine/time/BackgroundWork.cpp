#include "engine/time/BackgroundWork.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>

namespace engine {
namespace {

using SteadyClock = std::chrono::steady_clock;

// A signal handler cannot wake a condition variable: the waits look at the stop flag this often.
constexpr auto STOP_POLL = std::chrono::milliseconds(20);

struct Counter {
    std::mutex Mutex;
    std::condition_variable Ended;
    // In-flight work by id, with the moment its caller stops waiting for it.
    std::map<std::uint64_t, SteadyClock::time_point> InFlight;
    std::uint64_t LastId = 0;
    bool Settling = false;
    int OpenGroups = 0;
    std::atomic<const std::atomic<bool>*> Stop{nullptr};
};

// The process's one count: work can start before any engine exists and end after it has gone,
// even after main has returned (a detached worker ending its token), so it is never destroyed.
Counter& Shared() {
    static Counter& counter = *new Counter;
    return counter;
}

bool StopAsked(const Counter& counter) {
    const std::atomic<bool>* stop = counter.Stop.load();
    return stop != nullptr && stop->load();
}

SteadyClock::time_point DeadlineAfter(BackgroundWork::Duration limit) {
    const auto now = SteadyClock::now();
    return limit >= SteadyClock::time_point::max() - now ? SteadyClock::time_point::max() : now + limit;
}

void SettleNow(Counter& counter, std::unique_lock<std::mutex>& lock) {
    while (!StopAsked(counter)) {
        const auto now = SteadyClock::now();
        auto latest = now;
        for (const auto& [id, deadline] : counter.InFlight) latest = std::max(latest, deadline);
        if (latest <= now) return;
        counter.Ended.wait_until(lock, std::min(latest, now + STOP_POLL));
    }
}

}  // namespace

BackgroundWork::Token& BackgroundWork::Token::operator=(Token&& other) noexcept {
    if (this != &other) {
        End();
        _id = other._id.exchange(0);
    }
    return *this;
}

void BackgroundWork::Token::End() {
    const std::uint64_t id = _id.exchange(0);
    if (id == 0) return;
    Counter& counter = Shared();
    std::lock_guard lock(counter.Mutex);
    counter.InFlight.erase(id);
    counter.Ended.notify_all();
}

BackgroundWork::Group::Group() {
    std::lock_guard lock(Shared().Mutex);
    ++Shared().OpenGroups;
}

BackgroundWork::Group::~Group() {
    Counter& counter = Shared();
    std::unique_lock lock(counter.Mutex);
    if (--counter.OpenGroups == 0 && counter.Settling) SettleNow(counter, lock);
}

BackgroundWork::Token BackgroundWork::Begin(Duration limit) {
    Counter& counter = Shared();
    std::lock_guard lock(counter.Mutex);
    const std::uint64_t id = ++counter.LastId;
    counter.InFlight.emplace(id, DeadlineAfter(limit));
    return Token(id);
}

void BackgroundWork::Settle() {
    Counter& counter = Shared();
    std::unique_lock lock(counter.Mutex);
    if (counter.Settling && counter.OpenGroups == 0) SettleNow(counter, lock);
}

void BackgroundWork::SetSettling(bool settling) {
    std::lock_guard lock(Shared().Mutex);
    Shared().Settling = settling;
}

void BackgroundWork::SetStopFlag(const std::atomic<bool>* stop) {
    Shared().Stop.store(stop);
}

}  // namespace engine
