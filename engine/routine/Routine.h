#pragma once

#include <coroutine>
#include <cstdint>

namespace engine {

class RoutineScheduler;

// The return type of a timed routine: a coroutine that co_awaits the waits in Waits.h, a
// Task, or another Routine. It is created suspended and does nothing until it is handed to
// RoutineScheduler::Start or awaited by a running routine; a Routine dropped before that
// is destroyed unrun.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Resumes the awaiting routine as soon as this one ends, inside the same call.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        // Where the routine runs: set when it is started or awaited.
        RoutineScheduler* Scheduler = nullptr;
        std::uint32_t Slot = 0;
        // The routine awaiting this one, if any.
        std::coroutine_handle<> Continuation;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Logs the exception; the routine ends and whoever awaited it goes on.
        void unhandled_exception() noexcept;
    };

    // Awaiting a routine starts it at once with the awaiting routine's host; the awaiting
    // routine goes on when it ends.
    class Awaiter {
    public:
        explicit Awaiter(Handle inner) : _inner(inner) {}
        bool await_ready() const;
        std::coroutine_handle<> await_suspend(Handle outer);
        void await_resume() const noexcept {}

    private:
        Handle _inner;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    Awaiter operator co_await() const noexcept { return Awaiter(_handle); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

}  // namespace engine
