#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "kernel/toolkit/OneTimeEvent.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace kernel {

// One named timeout: its listeners and whether it has timed out.
struct TimeoutContext {
    struct Listener {
        CallbackId Id;
        std::function<void()> Callback;
    };
    // In the order they started listening; an id is here at most once.
    std::vector<Listener> Timeout;
    bool timedOut = false;
};

// Named one-shot timeouts in real time (they run on while the game is paused). Listeners are
// named by a CallbackId, since callbacks cannot be compared. Main thread only.
class TimeoutManager : public SingletonBehaviour<TimeoutManager> {
public:
    // Seconds of a context that a listener creates.
    static constexpr float DefaultTimeout = 10;
    // The context name services use.
    static constexpr const char* InitializationContext = "InitializationContext";

    // Starts a timer for the context, creating it when new. On a known context the flag is
    // cleared and the earlier timers keep running: it times out at each timer's end.
    void CreateContext(const std::string& context, float timeoutIn);
    // A timed-out context calls back at once and keeps nothing; an unknown one is first created
    // with DefaultTimeout. An id already listening is not added again.
    void StartListeningForTimeout(const std::string& context, CallbackId id, std::function<void()> callback);
    // Unknown contexts and ids are ignored.
    void StopListeningForTimeout(const std::string& context, CallbackId id);
    bool HasTimedOut(const std::string& context) const;
    // Clears the flag of a known context; starts no timer.
    void ResetTimeout(const std::string& context);

private:
    engine::Routine Timer(std::string context, float seconds);
    void Raise(TimeoutContext& context);

    std::map<std::string, TimeoutContext, std::less<>> _contexts;
};

}  // namespace kernel
