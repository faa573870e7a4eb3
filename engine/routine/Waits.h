#pragma once

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace internal {

template <typename Promise>
constexpr void RequireRoutine() {
    static_assert(std::is_same_v<Promise, Routine::promise_type>,
                  "this wait can only be awaited in a Routine");
}

class SimpleWait {
public:
    explicit SimpleWait(WaitRequest wait) : _wait(wait) {}
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) {
        RequireRoutine<Promise>();
        RoutineAccess::Suspend(routine, _wait);
    }
    void await_resume() const noexcept {}

private:
    WaitRequest _wait;
};

template <typename Predicate, bool ResumeWhen>
class PredicateWait {
public:
    explicit PredicateWait(Predicate predicate) : _predicate(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> routine) {
        RequireRoutine<Promise>();
        RoutineAccess::Suspend(routine, WaitRequest{WaitKind::Poll, 0, &PredicateWait::Poll, this});
    }
    // A throwing predicate is the routine's own fault: rethrown inside it, it ends that
    // routine the way any of its exceptions does.
    void await_resume() const {
        if (_error) std::rethrow_exception(_error);
    }

private:
    static bool Poll(void* self) {
        auto& wait = *static_cast<PredicateWait*>(self);
        try {
            return static_cast<bool>(wait._predicate()) == ResumeWhen;
        } catch (...) {
            wait._error = std::current_exception();
            return true;
        }
    }

    Predicate _predicate;
    std::exception_ptr _error;
};

}  // namespace internal

// Step 6 of the next frame; never the frame it was awaited in.
inline internal::SimpleWait NextFrame() {
    return internal::SimpleWait({internal::WaitKind::NextFrame});
}

// Step 9 of the current frame (of the next one when awaited during step 9).
inline internal::SimpleWait EndOfFrame() {
    return internal::SimpleWait({internal::WaitKind::EndOfFrame});
}

// After the next fixed step. None run at time scale 0.
inline internal::SimpleWait FixedStep() {
    return internal::SimpleWait({internal::WaitKind::FixedStep});
}

// The first step 6 of a later frame where scaled time has moved `seconds` on: never while
// the time scale is 0.
inline internal::SimpleWait Seconds(double seconds) {
    return internal::SimpleWait({internal::WaitKind::Seconds, seconds > 0 ? seconds : 0});
}

// As Seconds, in real time, unaffected by the time scale.
inline internal::SimpleWait SecondsRealtime(double seconds) {
    return internal::SimpleWait({internal::WaitKind::SecondsRealtime, seconds > 0 ? seconds : 0});
}

// Polled at each step 6 from the next frame on; resumes once the predicate is true.
template <typename Predicate>
internal::PredicateWait<std::decay_t<Predicate>, true> Until(Predicate&& predicate) {
    return internal::PredicateWait<std::decay_t<Predicate>, true>(std::forward<Predicate>(predicate));
}

// Polled at each step 6 from the next frame on; resumes once the predicate is false.
template <typename Predicate>
internal::PredicateWait<std::decay_t<Predicate>, false> While(Predicate&& predicate) {
    return internal::PredicateWait<std::decay_t<Predicate>, false>(std::forward<Predicate>(predicate));
}

}  // namespace engine
