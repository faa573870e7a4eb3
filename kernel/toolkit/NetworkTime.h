#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "kernel/toolkit/GameEvent.h"

namespace kernel {

// A clock that does not trust the device: one SNTP query, then the server's time carried
// forward by the real time since the query began. Until a trusted answer has been applied, and
// for good when the query fails, it gives the device clock.
//
// The query runs on a worker; its result reaches the main thread through MainThreadDispatcher,
// where it is applied and SyncCompleted is raised. The clock may be read from any thread.
class NetworkTime {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    struct Server {
        std::string Host;
        // Anything outside 1..65535 fails the query.
        int Port = 123;
        std::chrono::milliseconds Timeout{5000};
    };

    NetworkTime();
    // Waits for a query still under way (bounded by its time limit and the look-up).
    ~NetworkTime();
    NetworkTime(const NetworkTime&) = delete;
    NetworkTime& operator=(const NetworkTime&) = delete;

    // Main thread, with a running engine. Begins the one query; later calls do nothing.
    void Start(const Server& server);

    bool Started() const;
    // False until an answer has been applied; then true for good.
    bool Synced() const;
    // Raised once, on the main thread, when the query ends, with Synced().
    GameEvent<bool>& SyncCompleted();

    // UTC, to the millisecond.
    TimePoint UtcNow() const;
    // Local calendar time on the UTC time line, in the device's time zone.
    TimePoint Now() const;

private:
    struct State;

    std::shared_ptr<State> _state;
    std::thread _worker;
};

}  // namespace kernel
