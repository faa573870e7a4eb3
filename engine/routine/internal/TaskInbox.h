#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
class RoutineScheduler;
}

namespace engine::internal {

class TaskStateBase;

// Work to run on the main thread once a task completes: a ContinueWith callback or a
// suspended Task coroutine. A coroutine that is dropped unrun is destroyed.
class Continuation {
public:
    Continuation(std::function<void(TaskStateBase&)> callback, std::int64_t notBeforeFrame)
        : _callback(std::move(callback)), _notBeforeFrame(notBeforeFrame) {}
    Continuation(std::coroutine_handle<> coroutine, std::int64_t notBeforeFrame)
        : _coroutine(coroutine), _notBeforeFrame(notBeforeFrame) {}
    Continuation(Continuation&& other) noexcept;
    Continuation& operator=(Continuation&& other) noexcept;
    ~Continuation();

    std::int64_t NotBeforeFrame() const { return _notBeforeFrame; }
    void Run(TaskStateBase& state);

private:
    std::function<void(TaskStateBase&)> _callback;
    std::coroutine_handle<> _coroutine;
    std::int64_t _notBeforeFrame;
};

struct InboxItem {
    Continuation Work;
    std::shared_ptr<TaskStateBase> State;
};

// The hand-over from any thread to the scheduler's main thread. Tasks keep it alive by
// shared pointer; the scheduler closes it when it goes, and later posts are dropped.
class TaskInbox {
public:
    explicit TaskInbox(RoutineScheduler& owner) : _owner(&owner) {}

    // Queues the item; false when the inbox is closed, leaving the item with the caller so
    // that it is destroyed outside the lock.
    bool Post(InboxItem& item);
    void TakeAll(std::vector<InboxItem>& into);
    // Drops what is queued and refuses later posts.
    void Close();

    // Main thread only: the frame continuations registered now must wait past.
    std::int64_t CurrentFrame() const;

    // The inbox of RoutineScheduler::Current(), or null.
    static std::shared_ptr<TaskInbox> OfCurrentScheduler();

private:
    std::mutex _mutex;
    std::vector<InboxItem> _items;
    bool _open = true;
    RoutineScheduler* _owner;  // read and cleared on the main thread only
};

}  // namespace engine::internal
