#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/routine/internal/TaskInbox.h"

namespace engine::internal {

// The shared state behind a Task and its TaskCompletionSource. Completion may come from any
// thread, once; everything else happens on the main thread.
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    explicit TaskStateBase(std::shared_ptr<TaskInbox> inbox) : _inbox(std::move(inbox)) {}
    virtual ~TaskStateBase() = default;

    bool IsCompleted() const noexcept { return _completed.load(std::memory_order_acquire); }
    static bool PollCompleted(void* state) { return static_cast<TaskStateBase*>(state)->IsCompleted(); }

    bool SetException(std::exception_ptr error) {
        return Complete([&] { _error = std::move(error); });
    }

    // Main thread. Runs in a later frame than this one, after completion.
    void ContinueWith(std::function<void(TaskStateBase&)> callback);
    void ContinueWith(std::coroutine_handle<> coroutine);

    // For a task whose coroutine was destroyed unfinished: it will never complete, so what
    // waits on it goes now (breaking the ownership cycle through any awaiting coroutine).
    void DropContinuations();

protected:
    template <typename Store>
    bool Complete(Store&& store) {
        std::vector<Continuation> ready;
        {
            std::lock_guard lock(_mutex);
            if (_completed.load(std::memory_order_relaxed)) return false;
            store();
            _completed.store(true, std::memory_order_release);
            ready.swap(_continuations);
        }
        Dispatch(ready);
        return true;
    }

    void ThrowIfNotSucceeded() const {
        if (!IsCompleted()) throw std::logic_error("Task::Result: the task has not completed");
        if (_error) std::rethrow_exception(_error);
    }

private:
    void Add(Continuation continuation);
    void Dispatch(std::vector<Continuation>& ready);

    std::shared_ptr<TaskInbox> _inbox;
    std::mutex _mutex;
    std::atomic<bool> _completed{false};
    std::exception_ptr _error;
    std::vector<Continuation> _continuations;
};

template <typename T>
class TaskState : public TaskStateBase {
public:
    using TaskStateBase::TaskStateBase;

    template <typename U>
    bool SetResult(U&& value) {
        return Complete([&] { _value.emplace(std::forward<U>(value)); });
    }
    const T& Value() const {
        ThrowIfNotSucceeded();
        return *_value;
    }

private:
    std::optional<T> _value;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    using TaskStateBase::TaskStateBase;

    bool SetResult() {
        return Complete([] {});
    }
    void Value() const { ThrowIfNotSucceeded(); }
};

}  // namespace engine::internal
