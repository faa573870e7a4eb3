#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/internal/TaskState.h"

namespace engine {

template <typename T>
class Task;

namespace internal {

template <typename T>
class TaskCompletionSourceBase;

template <typename T>
struct TaskPromise;

template <typename T>
class TaskAwaiter {
public:
    explicit TaskAwaiter(std::shared_ptr<TaskState<T>> state) : _state(std::move(state)) {}

    // Even a completed task resumes its awaiter in a later frame, so the awaiting code
    // never runs on inside the call that completed it.
    bool await_ready() const {
        if (!_state) throw std::logic_error("co_await of an empty Task");
        return false;
    }
    void await_suspend(Routine::Handle routine) {
        RoutineAccess::Suspend(routine,
                               WaitRequest{WaitKind::Poll, 0, &TaskStateBase::PollCompleted, _state.get()});
    }
    template <typename U>
    void await_suspend(std::coroutine_handle<TaskPromise<U>> task) {
        _state->ContinueWith(task);
    }
    T await_resume() const { return _state->Value(); }

private:
    std::shared_ptr<TaskState<T>> _state;
};

template <typename T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> State = std::make_shared<TaskState<T>>(TaskInbox::OfCurrentScheduler());

    TaskPromiseBase() = default;
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    // Destroyed unfinished: only when the continuation resuming it was dropped.
    ~TaskPromiseBase() {
        if (!State->IsCompleted()) State->DropContinuations();
    }

    Task<T> get_return_object();
    // Async functions start at once, in the caller's call, and run until their first wait.
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { State->SetException(std::current_exception()); }
};

template <typename T>
struct TaskPromise : TaskPromiseBase<T> {
    void return_value(T value) { this->State->SetResult(std::move(value)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() { State->SetResult(); }
};

}  // namespace internal

// The result of work done elsewhere (a worker thread, a later frame). Awaiting it in a
// Routine or in another Task coroutine, and ContinueWith, always resume on the main thread
// in a frame later than the one they were set up in. Copies share one result.
template <typename T>
class Task {
public:
    using promise_type = internal::TaskPromise<T>;

    Task() = default;

    bool IsCompleted() const { return _state && _state->IsCompleted(); }
    // The value (a const reference for non-void T); rethrows the task's exception and throws
    // std::logic_error before completion.
    decltype(auto) Result() const { return State().Value(); }

    // Runs `continuation` on the main thread at step 6 of a later frame, once the task has
    // completed. Call it on the main thread. Dropped when the scheduler has gone.
    void ContinueWith(std::function<void(Task<T>)> continuation) const {
        State().ContinueWith([continuation = std::move(continuation)](internal::TaskStateBase& state) {
            continuation(Task<T>(std::static_pointer_cast<internal::TaskState<T>>(state.shared_from_this())));
        });
    }

    internal::TaskAwaiter<T> operator co_await() const { return internal::TaskAwaiter<T>(_state); }

private:
    friend class internal::TaskCompletionSourceBase<T>;
    friend struct internal::TaskPromiseBase<T>;

    explicit Task(std::shared_ptr<internal::TaskState<T>> state) : _state(std::move(state)) {}

    internal::TaskState<T>& State() const {
        if (!_state) throw std::logic_error("empty Task");
        return *_state;
    }

    std::shared_ptr<internal::TaskState<T>> _state;
};

template <typename T>
Task<T> internal::TaskPromiseBase<T>::get_return_object() {
    return Task<T>(State);
}

}  // namespace engine
