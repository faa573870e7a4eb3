#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/internal/WaitRequest.h"
#include "engine/time/Time.h"

namespace engine {

namespace internal {
class TaskInbox;
struct InboxItem;
struct RoutineAccess;
}  // namespace internal

// Runs timed routines and task continuations on the main thread. The engine owns one and
// calls the three Resume passes at their places in the frame; game code starts and stops
// routines through it.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Time& time);
    // Ends every routine and drops every pending task continuation.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The scheduler tasks created now deliver to; may be null.
    static RoutineScheduler* Current();
    static void SetCurrent(RoutineScheduler* scheduler);

    // Runs the routine's first step inside this call. The handle of a routine that ended
    // in that step is already not running. An empty Routine gives an empty handle.
    RoutineHandle Start(Routine routine, const void* host = nullptr);
    // Ends the routine; it is never stepped again. A routine stopping itself (or one further
    // down the call stack) ends at its next suspension. Ended and empty handles are ignored.
    void Stop(RoutineHandle handle);
    void StopAll(const void* host);
    bool IsRunning(RoutineHandle handle) const;

    // Routines waiting for FixedStep(); called after each fixed step's physics and contacts.
    void ResumeFixedStep();
    // Routines waiting for the next frame, a time, a predicate or a task, then task
    // continuations.
    void ResumeFrame();
    // Routines waiting for EndOfFrame(); called after drawing.
    void ResumeEndOfFrame();

private:
    friend struct Routine::promise_type;
    friend class Routine::Awaiter;
    friend struct internal::RoutineAccess;
    friend class internal::TaskInbox;

    struct Entry {
        std::coroutine_handle<> Root;
        // The innermost routine of the nesting, the one suspended on the wait.
        std::coroutine_handle<> Leaf;
        const void* Host = nullptr;
        std::uint32_t Generation = 1;
        internal::WaitKind Kind = internal::WaitKind::None;
        bool Running = false;
        bool StopRequested = false;
        std::int64_t WaitFrame = 0;
        std::uint64_t WaitPass = 0;
        double Target = 0;
        bool (*Poll)(void*) = nullptr;
        void* PollArgument = nullptr;
    };

    struct Waiting {
        std::uint32_t Slot;
        std::uint32_t Generation;
    };

    bool IsLive(RoutineHandle handle) const;
    bool IsStopRequested(std::uint32_t slot) const { return _slots[slot].StopRequested; }
    const void* HostOf(std::uint32_t slot) const { return _slots[slot].Host; }
    void Suspend(std::uint32_t slot, const internal::WaitRequest& wait, std::coroutine_handle<> leaf);
    void Step(std::uint32_t slot);
    void Release(std::uint32_t slot);
    template <typename Ready>
    void RunPass(std::vector<Waiting>& waiting, Ready ready);
    void RunContinuations(std::int64_t frame);

    Time& _time;
    std::vector<Entry> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<Waiting> _frameWaiting;
    std::vector<Waiting> _fixedWaiting;
    std::vector<Waiting> _endOfFrameWaiting;
    std::vector<Waiting> _snapshot;
    std::uint64_t _pass = 0;
    bool _inPass = false;
    bool _closing = false;

    std::shared_ptr<internal::TaskInbox> _inbox;
    std::vector<internal::InboxItem> _continuations;
    std::vector<internal::InboxItem> _continuationsSnapshot;
};

namespace internal {

// How awaiters reach the scheduler of the routine awaiting them.
struct RoutineAccess {
    static void Suspend(Routine::Handle routine, const WaitRequest& wait) {
        auto& promise = routine.promise();
        promise.Scheduler->Suspend(promise.Slot, wait, routine);
    }
};

}  // namespace internal
}  // namespace engine
