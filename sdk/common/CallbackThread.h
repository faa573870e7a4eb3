#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk {

// The worker thread on which a stood-in SDK delivers its answers, as the real SDKs call back on
// threads of their own. Work is scheduled a delay after the engine real time of the last Pump
// (so virtual clocks decide latencies) and handed to the worker by Pump, which the SDK calls
// once per frame on the main thread. The destructor drops what is still waiting and joins the
// worker.
class CallbackThread {
public:
    using Job = std::function<void()>;

    CallbackThread();
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // Any thread. Runs `job` on the worker once Pump sees `delaySeconds` pass.
    void Schedule(double delaySeconds, Job job);
    // Main thread: hands the worker every job that is due at `now`, in due order, and waits
    // until it has run them.
    void Pump(double now);
    // Blocks until the worker has run everything handed to it; for tests and benchmarks.
    void WaitIdle();

private:
    struct Timed {
        double Due;
        std::uint64_t Order;
        Job Work;
    };
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::vector<Timed> _timed;
    std::vector<Job> _ready;
    std::uint64_t _order = 0;
    double _now = 0;
    bool _busy = false;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace sdk
