/*
 * Carries task continuations from the thread that dispatches them to the main thread. ContinueWith
 * stamps each with the earliest frame it may run in; Add stores it with an unfinished task, or
 * posts it to the inbox at once when the task has completed. The scheduler empties the inbox in
 * its frame pass and calls Run. A Continuation owns its coroutine until Run, so dropping one on
 * the way destroys that coroutine.
 */
#include "engine/routine/internal/TaskState.h"

#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine::internal {

Continuation::Continuation(Continuation&& other) noexcept
    : _callback(std::move(other._callback)),
      _coroutine(std::exchange(other._coroutine, {})),
      _notBeforeFrame(other._notBeforeFrame) {}

Continuation& Continuation::operator=(Continuation&& other) noexcept {
    if (this != &other) {
        if (_coroutine) _coroutine.destroy();
        _callback = std::move(other._callback);
        _coroutine = std::exchange(other._coroutine, {});
        _notBeforeFrame = other._notBeforeFrame;
    }
    return *this;
}

Continuation::~Continuation() {
    if (_coroutine) _coroutine.destroy();
}

void Continuation::Run(TaskStateBase& state) {
    // Ownership ends before the resume: the coroutine frees its own frame when it finishes, or
    // passes to a new Continuation at its next task await, so the destructor must not destroy it.
    if (auto coroutine = std::exchange(_coroutine, {})) {
        // A Task coroutine keeps its own exceptions in its task.
        coroutine.resume();
        return;
    }
    if (!_callback) return;
    try {
        _callback(state);
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    } catch (...) {
        Log::Exception("unknown exception in a task continuation");
    }
}

bool TaskInbox::Post(InboxItem& item) {
    std::lock_guard lock(_mutex);
    if (!_open) return false;
    _items.push_back(std::move(item));
    return true;
}

void TaskInbox::TakeAll(std::vector<InboxItem>& into) {
    std::lock_guard lock(_mutex);
    for (auto& item : _items) into.push_back(std::move(item));
    _items.clear();
}

void TaskInbox::Close() {
    // Declared outside the locked block so that the items' destructors, which can destroy
    // coroutines, run after the mutex is released.
    std::vector<InboxItem> dropped;
    {
        std::lock_guard lock(_mutex);
        _open = false;
        _owner = nullptr;
        dropped.swap(_items);
    }
}

std::int64_t TaskInbox::CurrentFrame() const {
    // The 0 after closing does no harm, since Post then refuses the item whatever its frame.
    return _owner ? _owner->_time.FrameCount() : 0;
}

std::shared_ptr<TaskInbox> TaskInbox::OfCurrentScheduler() {
    auto* scheduler = RoutineScheduler::Current();
    return scheduler ? scheduler->_inbox : nullptr;
}

void TaskStateBase::ContinueWith(std::function<void(TaskStateBase&)> callback) {
    Add(Continuation(std::move(callback), _inbox ? _inbox->CurrentFrame() + 1 : 0));
}

void TaskStateBase::ContinueWith(std::coroutine_handle<> coroutine) {
    Add(Continuation(coroutine, _inbox ? _inbox->CurrentFrame() + 1 : 0));
}

void TaskStateBase::DropContinuations() {
    std::vector<Continuation> dropped;
    {
        std::lock_guard lock(_mutex);
        dropped.swap(_continuations);
    }
    // Destroyed here, outside the lock: they may drop further coroutines.
}

void TaskStateBase::Add(Continuation continuation) {
    {
        std::lock_guard lock(_mutex);
        if (!_completed.load(std::memory_order_relaxed)) {
            _continuations.push_back(std::move(continuation));
            return;
        }
    }
    std::vector<Continuation> ready;
    ready.push_back(std::move(continuation));
    Dispatch(ready);
}

void TaskStateBase::Dispatch(std::vector<Continuation>& ready) {
    // Without a scheduler there is no main thread to run them on: they are dropped here.
    if (!_inbox) return;
    for (auto& continuation : ready) {
        // The shared pointer keeps the task's result alive until the continuation has run.
        InboxItem item{std::move(continuation), shared_from_this()};
        // If the inbox is closed, `item` still holds the continuation and destroys it at the end
        // of this iteration.
        _inbox->Post(item);
    }
}

}  // namespace engine::internal
