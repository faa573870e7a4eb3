/*
 * Checks how tasks carry a result or an exception from whoever completes them, at times a worker
 * thread, to waiting routines, continuations and task coroutines. A TaskCompletionSource is the
 * writing end and the Task it hands out is the reading end. Completing the source does not run the
 * waiters on the spot; they run when the fixture's frame loop reaches the scheduler's frame pass.
 * The traces therefore name frames, and a test has to run frames before it can expect a waiter's
 * effects.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/CapturingLogSink.h"
#include "engine/routine/TaskCompletionSource.h"
#include "engine/routine/Waits.h"
#include "tests/engine/routine/FrameFixture.h"

namespace engine::test {
namespace {

class TaskTest : public FrameFixture {
protected:
    // Taken while the fixture is constructed, on the same thread that then runs the test body and
    // the frames.
    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> trace;
};

TEST_F(TaskTest, CompletedByWorkersResumesOnTheMainThreadInALaterFrame) {
    constexpr int WORKERS = 8;
    std::vector<TaskCompletionSource<int>> sources(WORKERS);
    int sum = 0;
    bool onMainThread = true;
    auto routine = [&]() -> Routine {
        for (auto& source : sources) {
            sum += co_await source.GetTask();
            onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        }
        trace.push_back(Where());
    };
    onFrame = [&] {
        // The hook runs in every frame; without this guard each frame would start another routine
        // and complete the sources again.
        if (time.FrameCount() != 1) return;
        scheduler.Start(routine());
        // Workers finish before this frame's routine pass; the routine still waits a frame.
        std::vector<std::thread> workers;
        // i is captured by value because the loop changes it while the threads run. Each worker
        // completes a source of its own.
        for (int i = 0; i < WORKERS; ++i) workers.emplace_back([&, i] { sources[i].SetResult(i + 1); });
        for (auto& worker : workers) worker.join();
    };
    RunFrame();
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(sum, 0);
    RunFrames(WORKERS);
    // The results are 1 to 8, so the sum is 8 * 9 / 2 = 36.
    EXPECT_EQ(sum, WORKERS * (WORKERS + 1) / 2);
    EXPECT_TRUE(onMainThread);
    // Each await costs a frame even though its task is already complete: started in frame 1, the
    // eight awaits resume in frames 2 to 9.
    EXPECT_EQ(trace, std::vector<std::string>{"f9:frame"});
}

TEST_F(TaskTest, OnlyTheFirstCompletionStands) {
    TaskCompletionSource<int> source;
    std::atomic<int> accepted{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < 8; ++i)
        workers.emplace_back([&, i] {
            // Odd workers offer a result and even ones an exception, so a single winner must hold
            // across both kinds of completion.
            bool set = i % 2 ? source.SetResult(i)
                             : source.SetException(std::make_exception_ptr(std::runtime_error("x")));
            if (set) ++accepted;
        });
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(source.GetTask().IsCompleted());
    EXPECT_FALSE(source.SetResult(99));
}

TEST_F(TaskTest, ResultRethrowsAndFailsBeforeCompletion) {
    TaskCompletionSource<std::string> source;
    Task<std::string> task = source.GetTask();
    EXPECT_FALSE(task.IsCompleted());
    // Result does not wait: on an unfinished task it throws at once.
    EXPECT_THROW(task.Result(), std::logic_error);
    source.SetException(std::make_exception_ptr(std::out_of_range("no such key")));
    EXPECT_TRUE(task.IsCompleted());
    // out_of_range derives from logic_error, so asking for the derived type tells the stored
    // exception from the "not completed" one above.
    EXPECT_THROW(task.Result(), std::out_of_range);
    // A default task has no source and answers like an unfinished one.
    EXPECT_THROW(Task<int>().Result(), std::logic_error);
}

TEST_F(TaskTest, AwaitedFaultedTaskThrowsInsideTheRoutine) {
    TaskCompletionSource<void> source;
    auto routine = [&]() -> Routine {
        try {
            // The stored exception is rethrown here, inside the body, so the routine can catch it.
            // Awaiting a routine that throws gives no such chance.
            co_await source.GetTask();
        } catch (const std::runtime_error& error) {
            trace.push_back(std::string("caught ") + error.what());
        }
    };
    scheduler.Start(routine());
    source.SetException(std::make_exception_ptr(std::runtime_error("offline")));
    RunFrame();
    EXPECT_EQ(trace, std::vector<std::string>{"caught offline"});
}

TEST_F(TaskTest, ContinueWithRunsOnTheMainThreadInALaterFrame) {
    TaskCompletionSource<int> early, late;
    early.SetResult(7);
    onFrame = [&] {
        if (time.FrameCount() == 1) {
            // The task is already complete, yet the callback runs neither here nor in the pass of
            // frame 1 that follows; it waits for frame 2.
            early.GetTask().ContinueWith(
                [&](Task<int> t) { trace.push_back("early " + std::to_string(t.Result()) + " " + Where()); });
            late.GetTask().ContinueWith(
                [&](Task<int> t) { trace.push_back("late " + std::to_string(t.Result()) + " " + Where()); });
        }
        // The hook comes before the frame pass and the thread is joined, so the callback attached
        // in frame 1 runs later in this same frame 3.
        if (time.FrameCount() == 3) std::thread([&] { late.SetResult(8); }).join();
    };
    RunFrames(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"early 7 f2:frame", "late 8 f3:frame"}));
}

TEST_F(TaskTest, ThrowingContinuationIsLoggedAndOthersRun) {
    ScopedLogCapture capture;
    TaskCompletionSource<void> source;
    // The first continuation's throw must not keep the second from running in the same pass.
    source.GetTask().ContinueWith([](Task<void>) { throw std::runtime_error("continuation failed"); });
    source.GetTask().ContinueWith([&](Task<void>) { trace.push_back("second"); });
    source.SetResult();
    RunFrame();
    EXPECT_TRUE(capture->Contains(LogType::Exception, "continuation failed"));
    EXPECT_EQ(trace, std::vector<std::string>{"second"});
}

// The task is taken by value, so the coroutine frame keeps its own handle on it. The trace is a
// reference and must outlive the last resumption.
Task<int> Doubled(Task<int> input, std::vector<std::string>& trace) {
    int value = co_await input;
    trace.push_back("doubling " + std::to_string(value));
    co_return value * 2;
}

// Has no co_return: running off the end is what completes a Task<void>.
Task<void> Report(Task<int> input, std::vector<std::string>& trace) {
    trace.push_back("report started");
    int value = co_await Doubled(input, trace);
    trace.push_back("result " + std::to_string(value));
}

TEST_F(TaskTest, TaskCoroutinesStartEagerlyAndCompose) {
    TaskCompletionSource<int> source;
    Task<void> report = Report(source.GetTask(), trace);
    // Doubled has begun as well, but it is suspended at its co_await, before its first push.
    EXPECT_EQ(trace, std::vector<std::string>{"report started"});
    source.SetResult(21);
    RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"report started", "doubling 21"}));
    // Each level takes a frame: frame 1 resumes Doubled, which completes its own task with 42, and
    // Report goes on from that in frame 2.
    EXPECT_FALSE(report.IsCompleted());
    RunFrame();
    EXPECT_EQ(trace.back(), "result 42");
    EXPECT_TRUE(report.IsCompleted());
}

// The co_return makes this a coroutine even when the throw is taken, so the exception is stored in
// the task and does not leave the call.
Task<int> Parse(bool fail) {
    if (fail) throw std::runtime_error("parse error");
    co_return 1;
}

TEST_F(TaskTest, ExceptionInTaskCoroutineFaultsItsTask) {
    Task<int> task = Parse(true);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST(TaskWithoutSchedulerTest, ContinuationsAreDroppedWhenTheSchedulerHasGone) {
    VirtualClock clock;
    Time time(clock);
    std::vector<std::string> trace;
    // Optionals let the source and the report be made while the scheduler exists and still outlive
    // it.
    std::optional<TaskCompletionSource<int>> source;
    std::optional<Task<void>> report;
    {
        RoutineScheduler scheduler(time);
        RoutineScheduler::SetCurrent(&scheduler);
        source.emplace();
        source->GetTask().ContinueWith([&](Task<int>) { trace.push_back("continued"); });
        report.emplace(Report(source->GetTask(), trace));
        // Complete before its continuation is attached, but no frame runs before the scope ends,
        // so the continuation is due and never called.
        TaskCompletionSource<int> queued;
        queued.SetResult(1);
        queued.GetTask().ContinueWith([&](Task<int>) { trace.push_back("queued continued"); });
    }
    // The test does not reset the current scheduler itself, so null here shows that the
    // scheduler's destructor does.
    EXPECT_EQ(RoutineScheduler::Current(), nullptr);
    // Completing still works and stores 5 with no scheduler left to run the waiters, so Report
    // stays suspended at its inner task.
    std::thread([&] { source->SetResult(5); }).join();
    EXPECT_EQ(trace, std::vector<std::string>{"report started"});
    EXPECT_FALSE(report->IsCompleted());
    EXPECT_EQ(source->GetTask().Result(), 5);
}

}  // namespace
}  // namespace engine::test
