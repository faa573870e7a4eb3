/*
 * Lets one routine await another like a call: the inner routine takes over the awaiter's scheduler
 * and slot, is jumped into directly, and jumps back through its Continuation when it ends. A whole
 * nesting therefore occupies one scheduler slot. The Routine object owns the coroutine frame, so
 * it must outlive the await.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto continuation = finished.promise().Continuation;
    // The root of a nesting has no continuation; the no-op coroutine returns control to Step,
    // which finds the root done.
    return continuation ? continuation : std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    LogContext context;
    if (Scheduler) context.Object = Scheduler->HostOf(Slot);
    try {
        throw;
    } catch (const std::exception& exception) {
        Log::Exception(exception, context);
    } catch (...) {
        Log::Exception("unknown exception in a routine", context);
    }
}

bool Routine::Awaiter::await_ready() const {
    // An empty or finished routine has nothing left to run, so the awaiter goes on without
    // suspending.
    if (!_inner || _inner.done()) return true;
    if (_inner.promise().Scheduler) throw std::logic_error("co_await of a Routine that is already running");
    return false;
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle outer) {
    auto& context = outer.promise();
    // Stopped earlier in this same step: stay suspended, the scheduler ends the nesting when
    // the step returns.
    if (context.Scheduler->IsStopRequested(context.Slot)) return std::noop_coroutine();
    auto& inner = _inner.promise();
    inner.Scheduler = context.Scheduler;
    inner.Slot = context.Slot;
    inner.Continuation = outer;
    return _inner;
}

}  // namespace engine
