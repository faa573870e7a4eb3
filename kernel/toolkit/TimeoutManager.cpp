#include "kernel/toolkit/TimeoutManager.h"

#include <algorithm>

#include "engine/routine/Waits.h"

namespace kernel {

void TimeoutManager::CreateContext(const std::string& context, float timeoutIn) {
    auto [it, created] = _contexts.try_emplace(context);
    if (!created) it->second.timedOut = false;
    StartRoutine(Timer(context, timeoutIn));
}

engine::Routine TimeoutManager::Timer(std::string context, float seconds) {
    co_await engine::SecondsRealtime(seconds);
    // Contexts are never removed, and this routine ends with the object that owns them.
    Raise(_contexts.find(context)->second);
}

void TimeoutManager::Raise(TimeoutContext& context) {
    context.timedOut = true;
    // Listeners that come during the calls find the flag set and are called at once instead.
    const auto listeners = context.Timeout;
    for (const auto& listener : listeners)
        if (listener.Callback) listener.Callback();
    // Only those called go: a throwing listener leaves the rest for the next timer.
    for (const auto& listener : listeners)
        std::erase_if(context.Timeout, [&](const auto& entry) { return entry.Id == listener.Id; });
}

void TimeoutManager::StartListeningForTimeout(const std::string& context, CallbackId id,
                                              std::function<void()> callback) {
    auto it = _contexts.find(context);
    if (it != _contexts.end() && it->second.timedOut) {
        if (callback) callback();
        return;
    }
    if (it == _contexts.end()) {
        CreateContext(context, DefaultTimeout);
        it = _contexts.find(context);
    }
    auto& listeners = it->second.Timeout;
    if (std::any_of(listeners.begin(), listeners.end(), [&](const auto& entry) { return entry.Id == id; }))
        return;
    listeners.push_back({id, std::move(callback)});
}

void TimeoutManager::StopListeningForTimeout(const std::string& context, CallbackId id) {
    auto it = _contexts.find(context);
    if (it == _contexts.end()) return;
    std::erase_if(it->second.Timeout, [&](const auto& entry) { return entry.Id == id; });
}

bool TimeoutManager::HasTimedOut(const std::string& context) const {
    auto it = _contexts.find(context);
    return it != _contexts.end() && it->second.timedOut;
}

void TimeoutManager::ResetTimeout(const std::string& context) {
    if (auto it = _contexts.find(context); it != _contexts.end()) it->second.timedOut = false;
}

}  // namespace kernel
