#include "sdk/common/CallbackThread.h"

#include <algorithm>

namespace sdk {

CallbackThread::CallbackThread() : _worker([this] { Run(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _worker.join();
}

void CallbackThread::Schedule(double delaySeconds, Job job) {
    std::lock_guard lock(_mutex);
    _timed.push_back({_now + (delaySeconds > 0 ? delaySeconds : 0), _order++, std::move(job)});
}

void CallbackThread::Pump(double now) {
    {
        // What was handed over last frame is delivered first, so that an answer never falls
        // behind the engine's clock however fast the frames run.
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _stopping || (_ready.empty() && !_busy); });
        _now = now;
        auto due = std::stable_partition(_timed.begin(), _timed.end(),
                                         [now](const Timed& t) { return t.Due > now; });
        if (due == _timed.end()) return;
        std::sort(due, _timed.end(), [](const Timed& a, const Timed& b) {
            return a.Due != b.Due ? a.Due < b.Due : a.Order < b.Order;
        });
        for (auto it = due; it != _timed.end(); ++it) _ready.push_back(std::move(it->Work));
        _timed.erase(due, _timed.end());
    }
    _wake.notify_all();
    // The answers run on the worker, as a real SDK's do on its own thread, but the frame goes on
    // only once they have: what they log and hand over lands at the same point of every run.
    WaitIdle();
}

void CallbackThread::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _stopping || (_ready.empty() && !_busy); });
}

void CallbackThread::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_ready.empty(); });
        if (_stopping) break;
        std::vector<Job> batch;
        batch.swap(_ready);
        _busy = true;
        lock.unlock();
        for (auto& job : batch) job();
        lock.lock();
        _busy = false;
        if (_ready.empty()) _idle.notify_all();
    }
    _idle.notify_all();
}

}  // namespace sdk
