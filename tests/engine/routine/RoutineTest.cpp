/*
 * Checks the rules by which the scheduler starts, resumes, stops and destroys routines. The
 * routines append to a trace while the fixture's frame loop moves them on, so an entry such as
 * "f1:frame" proves both that a routine resumed and in which step. Destruction is seen through a
 * local object that sets a flag. Coroutine lambdas are kept in named variables because their
 * captures live in the lambda object, not in the coroutine frame, so the lambda must outlive every
 * step that uses them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/CapturingLogSink.h"
#include "engine/routine/Waits.h"
#include "tests/engine/routine/FrameFixture.h"

namespace engine::test {
namespace {

// Sets a flag when the coroutine frame holding it is destroyed.
struct DestroyedFlag {
    bool* Flag;
    // A coroutine's locals live in its frame, so this runs when the body ends and also when the
    // frame is destroyed while suspended at a co_await.
    ~DestroyedFlag() { *Flag = true; }
};

using RoutineTest = FrameFixture;

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    std::vector<std::string> trace;
    auto routine = [&]() -> Routine {
        trace.push_back("first");
        co_await NextFrame();
        trace.push_back(Where());
    };
    // No frame has run when the trace is first checked, so "first" can only have been pushed
    // inside Start.
    RoutineHandle handle = scheduler.Start(routine());
    EXPECT_EQ(trace, std::vector<std::string>{"first"});
    EXPECT_TRUE(scheduler.IsRunning(handle));
    RunFrame();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "f1:frame"}));
    EXPECT_FALSE(scheduler.IsRunning(handle));
}

TEST_F(RoutineTest, RoutineWithoutWaitsHasEndedWhenStartReturns) {
    bool destroyed = false;
    auto routine = [&]() -> Routine {
        DestroyedFlag flag{&destroyed};
        co_return;
    };
    RoutineHandle handle = scheduler.Start(routine());
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_TRUE(destroyed);
    // An empty Routine is accepted and gives a handle that is not running.
    EXPECT_FALSE(scheduler.IsRunning(scheduler.Start(Routine())));
}

TEST_F(RoutineTest, StopFromInsideEndsItAtItsNextWait) {
    RoutineHandle self;
    std::vector<std::string> trace;
    auto routine = [&]() -> Routine {
        co_await NextFrame();
        // self is captured by reference and assigned only once Start has returned. Reading it
        // after the first wait is what makes it the real handle.
        scheduler.Stop(self);
        // The body is still executing, so Stop cannot destroy its frame yet. The handle reads as
        // stopped at once, and the body runs on to its next co_await, where it ends.
        trace.push_back(scheduler.IsRunning(self) ? "running" : "stopped");
        co_await NextFrame();
        trace.push_back("resumed after stop");
    };
    self = scheduler.Start(routine());
    // Frame 1 does the stopping; frames 2 and 3 would show a wrong resumption.
    RunFrames(3);
    EXPECT_EQ(trace, std::vector<std::string>{"stopped"});
    EXPECT_FALSE(scheduler.IsRunning(self));
}

TEST_F(RoutineTest, StopInsideFirstStepEndsItBeforeStartReturns) {
    bool destroyed = false;
    auto routine = [&]() -> Routine {
        DestroyedFlag flag{&destroyed};
        // Start has not returned a handle yet, so the routine stops itself through its host. The
        // flag's address doubles as that host.
        scheduler.StopAll(&destroyed);
        co_await NextFrame();
        ADD_FAILURE() << "resumed after StopAll";
    };
    RoutineHandle handle = scheduler.Start(routine(), &destroyed);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(scheduler.IsRunning(handle));
}

TEST_F(RoutineTest, StopOfEndedHandleDoesNotTouchTheRoutineReusingItsSlot) {
    auto once = []() -> Routine { co_return; };
    int resumed = 0;
    auto waiting = [&]() -> Routine {
        co_await NextFrame();
        ++resumed;
    };
    // This routine ends inside Start, so its slot is free again when the next one starts. The old
    // handle must then not match the new occupant.
    RoutineHandle ended = scheduler.Start(once());
    RoutineHandle live = scheduler.Start(waiting());
    // Stopping an ended handle, stopping it twice and stopping a default handle must all leave the
    // live routine alone.
    scheduler.Stop(ended);
    scheduler.Stop(ended);
    scheduler.Stop(RoutineHandle());
    EXPECT_FALSE(scheduler.IsRunning(RoutineHandle()));
    EXPECT_TRUE(scheduler.IsRunning(live));
    RunFrame();
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, RoutineStoppedByAnotherInTheSamePassIsNotStepped) {
    RoutineHandle a, b;
    std::vector<std::string> resumed;
    auto routine = [&](std::string name, RoutineHandle* other) -> Routine {
        co_await NextFrame();
        resumed.push_back(name);
        // The pointers are followed only in frame 1, when both a and b have been assigned.
        scheduler.Stop(*other);
        co_await NextFrame();
    };
    a = scheduler.Start(routine("a", &b));
    b = scheduler.Start(routine("b", &a));
    RunFrame();
    // Whichever routine resumes first stops the other before its turn in the same pass. The checks
    // do not depend on which one that is.
    ASSERT_EQ(resumed.size(), 1u);
    // The one still running is the one that did the stopping, now at its second wait.
    EXPECT_NE(scheduler.IsRunning(a), scheduler.IsRunning(b));
}

TEST_F(RoutineTest, StopAllEndsOnlyThatHostsRoutinesAndDestroysTheirFrames) {
    int hostA = 0, hostB = 0;
    bool destroyed[3] = {false, false, false};
    // The flag comes as a parameter, which is copied into the coroutine frame, so the lambda needs
    // no captures.
    auto routine = [](bool* flag) -> Routine {
        DestroyedFlag destroy{flag};
        // Never ends by itself, so a handle that stops running after StopAll was ended by it.
        for (;;) co_await NextFrame();
    };
    RoutineHandle a1 = scheduler.Start(routine(&destroyed[0]), &hostA);
    RoutineHandle a2 = scheduler.Start(routine(&destroyed[1]), &hostA);
    RoutineHandle b = scheduler.Start(routine(&destroyed[2]), &hostB);
    RunFrame();
    scheduler.StopAll(&hostA);
    EXPECT_FALSE(scheduler.IsRunning(a1));
    EXPECT_FALSE(scheduler.IsRunning(a2));
    EXPECT_TRUE(scheduler.IsRunning(b));
    EXPECT_TRUE(destroyed[0] && destroyed[1]);
    EXPECT_FALSE(destroyed[2]);
}

TEST_F(RoutineTest, RoutineStartedDuringTheFramePassWaitsForTheNextFrame) {
    std::vector<std::string> trace;
    auto child = [&]() -> Routine {
        trace.push_back("child started " + Where());
        co_await NextFrame();
        trace.push_back("child " + Where());
    };
    auto parent = [&]() -> Routine {
        co_await NextFrame();
        // The child's first step runs at once, inside the parent's step, hence f1. Its wait
        // belongs to the next frame: if the child joined the pass under way, it would resume in f1
        // too.
        scheduler.Start(child());
    };
    scheduler.Start(parent());
    RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"child started f1:frame", "child f2:frame"}));
}

// Outer awaits Inner and both write to one trace, so the order of their steps can be read from it.
class NestedRoutineTest : public FrameFixture {
protected:
    Routine Inner(bool* destroyed) {
        DestroyedFlag flag{destroyed};
        trace.push_back("inner begins " + Where());
        co_await NextFrame();
        trace.push_back("inner ends " + Where());
    }
    Routine Outer(bool* innerDestroyed) {
        trace.push_back("outer begins");
        // Runs the inner's first step within this expression; from then on the outer waits for the
        // inner's end, not for a frame.
        co_await Inner(innerDestroyed);
        // Reached in the same step in which the inner ends, so nesting costs no extra frame: both
        // record f1.
        trace.push_back("outer goes on " + Where());
        co_await NextFrame();
        trace.push_back("outer ends " + Where());
    }
    std::vector<std::string> trace;
};

TEST_F(NestedRoutineTest, InnerStartsAtOnceAndOuterGoesOnTheMomentItEnds) {
    bool innerDestroyed = false;
    scheduler.Start(Outer(&innerDestroyed));
    // "f0:between" is the fixture's state before its first RunFrame: frame count 0 and the initial
    // step name.
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "inner begins f0:between"}));
    RunFrames(3);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"outer begins", "inner begins f0:between", "inner ends f1:frame",
                                        "outer goes on f1:frame", "outer ends f2:frame"}));
    EXPECT_TRUE(innerDestroyed);
}

TEST_F(NestedRoutineTest, StoppingTheOuterStopsTheInner) {
    bool innerDestroyed = false;
    RoutineHandle outer = scheduler.Start(Outer(&innerDestroyed));
    // The inner is suspended at its own wait here; its frame is destroyed with the outer's, before
    // Stop returns.
    scheduler.Stop(outer);
    EXPECT_TRUE(innerDestroyed);
    RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "inner begins f0:between"}));
}

class RoutineExceptionTest : public FrameFixture {
protected:
    // Holds the log for the whole test, so what is reported during RunFrame can be looked up
    // afterwards.
    ScopedLogCapture capture;
    std::vector<std::string> trace;
};

TEST_F(RoutineExceptionTest, EndsOnlyThatRoutineAndIsLogged) {
    int host = 0;
    auto failing = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    auto healthy = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            trace.push_back(Where());
        }
    };
    RoutineHandle bad = scheduler.Start(failing(), &host);
    RoutineHandle good = scheduler.Start(healthy());
    // The failing routine throws in frame 1, yet the healthy one still gets its step in both
    // frames.
    RunFrames(2);
    EXPECT_FALSE(scheduler.IsRunning(bad));
    EXPECT_TRUE(scheduler.IsRunning(good));
    EXPECT_EQ(trace, (std::vector<std::string>{"f1:frame", "f2:frame"}));
    auto entries = capture->Find(LogType::Exception, "runtime_error: boom");
    ASSERT_EQ(entries.size(), 1u);
    // The host given to Start becomes the context of the log entry, which ties the exception to
    // its owner.
    EXPECT_EQ(entries[0].Context.Object, &host);
}

TEST_F(RoutineExceptionTest, OuterGoesOnWhenTheInnerThrows) {
    auto inner = [&]() -> Routine {
        co_await NextFrame();
        throw std::logic_error("inner failed");
    };
    auto outer = [&]() -> Routine {
        // The inner's exception is logged and not rethrown here. The outer cannot catch it and
        // must not take reaching the next line as proof that the inner succeeded.
        co_await inner();
        trace.push_back("outer goes on " + Where());
    };
    scheduler.Start(outer());
    RunFrame();
    EXPECT_EQ(trace, std::vector<std::string>{"outer goes on f1:frame"});
    EXPECT_TRUE(capture->Contains(LogType::Exception, "inner failed"));
}

TEST_F(RoutineExceptionTest, ThrowingPredicateEndsItsRoutine) {
    auto routine = [&]() -> Routine {
        // A throwing predicate ends the routine as a throw in its body would: it is logged, and
        // nothing after the wait runs.
        co_await Until([]() -> bool { throw std::runtime_error("bad predicate"); });
        trace.push_back("resumed normally");
    };
    RoutineHandle handle = scheduler.Start(routine());
    RunFrames(2);
    EXPECT_FALSE(scheduler.IsRunning(handle));
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(capture->Contains(LogType::Exception, "bad predicate"));
}

TEST(RoutineSchedulerTest, DestroyingTheSchedulerEndsItsRoutines) {
    VirtualClock clock;
    Time time(clock);
    bool destroyed = false;
    auto routine = [&]() -> Routine {
        DestroyedFlag flag{&destroyed};
        co_await NextFrame();
    };
    {
        // Built without the fixture so that the scope decides when the scheduler goes, here with
        // the routine still suspended. The flag, clock and time are declared outside and outlive
        // it.
        RoutineScheduler scheduler(time);
        scheduler.Start(routine());
    }
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace engine::test
