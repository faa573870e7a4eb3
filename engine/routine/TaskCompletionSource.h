#pragma once

#include <exception>
#include <memory>
#include <utility>

#include "engine/routine/Task.h"

namespace engine {

namespace internal {

template <typename T>
class TaskCompletionSourceBase {
public:
    // Delivers to RoutineScheduler::Current() as it is at creation.
    TaskCompletionSourceBase() : _state(std::make_shared<TaskState<T>>(TaskInbox::OfCurrentScheduler())) {}

    Task<T> GetTask() const { return Task<T>(_state); }

    // Any thread. False when the task was already completed; the first completion stands.
    bool SetException(std::exception_ptr error) const { return _state->SetException(std::move(error)); }

protected:
    std::shared_ptr<TaskState<T>> _state;
};

}  // namespace internal

// The producer side of a Task, meant to be handed to a worker. Copies complete the same
// task.
template <typename T>
class TaskCompletionSource : public internal::TaskCompletionSourceBase<T> {
public:
    bool SetResult(T value) const { return this->_state->SetResult(std::move(value)); }
};

template <>
class TaskCompletionSource<void> : public internal::TaskCompletionSourceBase<void> {
public:
    bool SetResult() const { return _state->SetResult(); }
};

}  // namespace engine
