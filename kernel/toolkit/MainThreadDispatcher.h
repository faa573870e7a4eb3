#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "kernel/toolkit/SingletonBehaviour.h"
#include "kernel/toolkit/internal/QueueLock.h"

namespace kernel {

// The process-wide main-thread queue. Any thread queues work; once per frame, on the main
// thread, the dispatcher's object runs everything queued, in arrival order.
//
// The drain holds the queue's lock while the actions run. Actions queued by an action (on the
// main thread, which already holds the lock) run in the same drain, after everything queued
// before them; a worker queuing during a drain waits until it ends and its action runs at the
// next drain. An action that throws is logged as an exception entry and the drain goes on.
//
// Read Instance() once on the main thread before workers queue (it makes the object, which
// drains the queue); a worker never reads it first. The queue itself exists from the first use
// of the type, so queuing an action needs no instance: a worker hands work over without
// touching any object of the main thread's.
class MainThreadDispatcher : public SingletonBehaviour<MainThreadDispatcher> {
public:
    using Action = std::function<void()>;

    MainThreadDispatcher();

    // Any thread. An empty action is ignored.
    static void Enqueue(Action action);
    // Any thread. Queues the start of the routine on this object; it starts inside the drain.
    void Enqueue(engine::Routine routine);
    // Any thread. The task completes with true after the action ran, or fails with what the
    // action threw (which then goes no further). Await it on the main thread; never block on it.
    static engine::Task<bool> EnqueueAsync(Action action);

    // Whether the caller runs on the main thread: the thread that made the dispatcher. Before
    // one is made no worker may hand work over yet, so every caller counts as the main thread.
    static bool IsMainThread();

    // Runs every queued action. The engine calls it through OnFrame; exposed for hosts that
    // drive the queue themselves.
    void Drain();

    // Actions waiting for the next drain.
    static std::size_t PendingCount();

protected:
    void OnFrame() override { Drain(); }
    // What was handed over before the quit (an ad that closed in the last frame) runs while
    // every object it may reach still lives: the engine frees them only after the quit.
    void OnQuitting() override {
        Drain();
        SingletonBehaviour::OnQuitting();
    }
    // Work queued by the quit notifications (a last save) still runs: the engine tears objects
    // down after every quit notification and flushes the preferences after that.
    void OnTeardown() override {
        Drain();
        SingletonBehaviour::OnTeardown();
    }

private:
    friend class SingletonBehaviour<MainThreadDispatcher>;
    static void ClearQueue();

    // A vector read from Head on: after the first drains it has the room it needs, so queuing
    // allocates nothing while the lock is held.
    struct alignas(64) Queue {
        internal::QueueLock Lock;
        std::vector<Action> Actions;
        std::size_t Head = 0;
    };
    static Queue& ExecutionQueue();

    // Who made the dispatcher; none before, and again once the engine shut down.
    static inline std::atomic<std::thread::id> _mainThread{};
};

}  // namespace kernel
