#include <gtest/gtest.h>

#include <string>

#include "engine/routine/TaskCompletionSource.h"
#include "engine/routine/Waits.h"
#include "tests/engine/routine/FrameFixture.h"

namespace engine::test {
namespace {

enum class Origin { FrameHook, FixedHook, FixedRoutine, EndOfFrameRoutine };
enum class WaitFor {
    NextFrame,
    EndOfFrame,
    FixedStep,
    Seconds0,
    Seconds006,
    Realtime006,
    UntilFrame3,
    UntilTrue,
    WhileBeforeFrame3,
    NestedNextFrame,
    CompletedTask,
};

struct WaitCase {
    const char* Name;
    Origin From;
    WaitFor Wait;
    double Delta;
    const char* Expected;  // where the routine resumed after the wait
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.Name;
}

class WaitResumeTest : public FrameFixture, public ::testing::WithParamInterface<WaitCase> {
protected:
    Routine Inner() { co_await NextFrame(); }

    Routine Probe(WaitCase c, Task<void> done) {
        if (c.From == Origin::FixedRoutine) co_await FixedStep();
        if (c.From == Origin::EndOfFrameRoutine) co_await EndOfFrame();
        awaitedAt = Where();
        switch (c.Wait) {
            case WaitFor::NextFrame:
                co_await NextFrame();
                break;
            case WaitFor::EndOfFrame:
                co_await EndOfFrame();
                break;
            case WaitFor::FixedStep:
                co_await FixedStep();
                break;
            case WaitFor::Seconds0:
                co_await Seconds(0);
                break;
            case WaitFor::Seconds006:
                co_await Seconds(0.06);
                break;
            case WaitFor::Realtime006:
                co_await SecondsRealtime(0.06);
                break;
            case WaitFor::UntilFrame3:
                co_await Until([this] { return time.FrameCount() >= 3; });
                break;
            case WaitFor::UntilTrue:
                co_await Until([] { return true; });
                break;
            case WaitFor::WhileBeforeFrame3:
                co_await While([this] { return time.FrameCount() < 3; });
                break;
            case WaitFor::NestedNextFrame:
                co_await Inner();
                break;
            case WaitFor::CompletedTask:
                co_await done;
                break;
        }
        resumedAt = Where();
    }

    std::string awaitedAt;
    std::string resumedAt = "never";
};

TEST_P(WaitResumeTest, ResumesAt) {
    const WaitCase& c = GetParam();
    TaskCompletionSource<void> source;
    source.SetResult();
    auto start = [&] { scheduler.Start(Probe(c, source.GetTask())); };
    if (c.From == Origin::FixedRoutine) start();  // before the first frame: in f1:fixed0 after its wait
    bool started = false;
    auto startOnce = [&] {
        if (!started && time.FrameCount() == 1) started = true, start();
    };
    if (c.From == Origin::FixedHook) onFixedStep = startOnce;
    if (c.From == Origin::FrameHook || c.From == Origin::EndOfFrameRoutine) onFrame = startOnce;

    RunFrames(6, c.Delta);
    EXPECT_EQ(resumedAt, c.Expected) << "awaited at " << awaitedAt;
}

// One fixed step a frame at 0.02 s, two at 0.04 s. Scaled time at frame n is 0.02 n, so
// Seconds(0.06) awaited in frame 1 is due exactly at frame 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitResumeTest,
    ::testing::Values(
        WaitCase{"FrameNextFrame", Origin::FrameHook, WaitFor::NextFrame, 0.02, "f2:frame"},
        WaitCase{"FrameEndOfFrame", Origin::FrameHook, WaitFor::EndOfFrame, 0.02, "f1:end"},
        WaitCase{"FrameFixedStep", Origin::FrameHook, WaitFor::FixedStep, 0.02, "f2:fixed0"},
        WaitCase{"FrameSecondsZero", Origin::FrameHook, WaitFor::Seconds0, 0.02, "f2:frame"},
        WaitCase{"FrameSeconds", Origin::FrameHook, WaitFor::Seconds006, 0.02, "f4:frame"},
        WaitCase{"FrameRealtime", Origin::FrameHook, WaitFor::Realtime006, 0.02, "f4:frame"},
        WaitCase{"FrameUntil", Origin::FrameHook, WaitFor::UntilFrame3, 0.02, "f3:frame"},
        WaitCase{"FrameUntilAlreadyTrue", Origin::FrameHook, WaitFor::UntilTrue, 0.02, "f2:frame"},
        WaitCase{"FrameWhile", Origin::FrameHook, WaitFor::WhileBeforeFrame3, 0.02, "f3:frame"},
        WaitCase{"FrameNested", Origin::FrameHook, WaitFor::NestedNextFrame, 0.02, "f2:frame"},
        WaitCase{"FrameCompletedTask", Origin::FrameHook, WaitFor::CompletedTask, 0.02, "f2:frame"},
        WaitCase{"FixedHookNextFrame", Origin::FixedHook, WaitFor::NextFrame, 0.02, "f2:frame"},
        WaitCase{"FixedHookEndOfFrame", Origin::FixedHook, WaitFor::EndOfFrame, 0.02, "f1:end"},
        WaitCase{"FixedHookFixedStep", Origin::FixedHook, WaitFor::FixedStep, 0.02, "f1:fixed0"},
        WaitCase{"FixedHookSeconds", Origin::FixedHook, WaitFor::Seconds006, 0.02, "f4:frame"},
        WaitCase{"FixedHookUntilAlreadyTrue", Origin::FixedHook, WaitFor::UntilTrue, 0.02, "f2:frame"},
        WaitCase{"FixedHookCompletedTask", Origin::FixedHook, WaitFor::CompletedTask, 0.02, "f2:frame"},
        WaitCase{"FixedRoutineNextFrame", Origin::FixedRoutine, WaitFor::NextFrame, 0.02, "f2:frame"},
        WaitCase{"FixedRoutineEndOfFrame", Origin::FixedRoutine, WaitFor::EndOfFrame, 0.02, "f1:end"},
        WaitCase{"FixedRoutineFixedStep", Origin::FixedRoutine, WaitFor::FixedStep, 0.02, "f2:fixed0"},
        WaitCase{"FixedRoutineSeconds", Origin::FixedRoutine, WaitFor::Seconds006, 0.02, "f4:frame"},
        WaitCase{"EndNextFrame", Origin::EndOfFrameRoutine, WaitFor::NextFrame, 0.02, "f2:frame"},
        WaitCase{"EndEndOfFrame", Origin::EndOfFrameRoutine, WaitFor::EndOfFrame, 0.02, "f2:end"},
        WaitCase{"EndFixedStep", Origin::EndOfFrameRoutine, WaitFor::FixedStep, 0.02, "f2:fixed0"},
        WaitCase{"EndSeconds", Origin::EndOfFrameRoutine, WaitFor::Seconds006, 0.02, "f4:frame"},
        WaitCase{"EndUntilAlreadyTrue", Origin::EndOfFrameRoutine, WaitFor::UntilTrue, 0.02, "f2:frame"},
        WaitCase{"EndCompletedTask", Origin::EndOfFrameRoutine, WaitFor::CompletedTask, 0.02, "f2:frame"},
        WaitCase{"TwoStepsFrameFixedStep", Origin::FrameHook, WaitFor::FixedStep, 0.04, "f2:fixed0"},
        WaitCase{"TwoStepsFixedHookFixedStep", Origin::FixedHook, WaitFor::FixedStep, 0.04, "f1:fixed0"},
        WaitCase{"TwoStepsFixedRoutineFixedStep", Origin::FixedRoutine, WaitFor::FixedStep, 0.04,
                 "f1:fixed1"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct ScaleCase {
    const char* Name;
    bool Realtime;
    double Scale;
    double Seconds;
    int ExpectedFrame;  // -1: not within 100 frames
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.Name;
}

class TimeScaleWaitTest : public FrameFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleWaitTest, ResumesInFrame) {
    const ScaleCase& c = GetParam();
    time.SetTimeScale(c.Scale);
    int resumedIn = -1;
    auto probe = [&]() -> Routine {
        if (c.Realtime)
            co_await SecondsRealtime(c.Seconds);
        else
            co_await Seconds(c.Seconds);
        resumedIn = static_cast<int>(time.FrameCount());
    };
    onFrame = [&] {
        if (time.FrameCount() == 1) scheduler.Start(probe());
    };
    RunFrames(100);
    EXPECT_EQ(resumedIn, c.ExpectedFrame);
}

// Awaited in frame 1 at 0.02 s a frame: scaled time then is 0.02 * scale.
INSTANTIATE_TEST_SUITE_P(Cases, TimeScaleWaitTest,
                         ::testing::Values(ScaleCase{"ScaledAtScaleOne", false, 1, 0.1, 6},
                                           ScaleCase{"ScaledAtHalfScale", false, 0.5, 0.1, 11},
                                           ScaleCase{"ScaledAtDoubleScale", false, 2, 0.1, 4},
                                           ScaleCase{"ScaledNeverAtScaleZero", false, 0, 0.1, -1},
                                           ScaleCase{"RealtimeAtScaleZero", true, 0, 0.1, 6},
                                           ScaleCase{"RealtimeAtHalfScale", true, 0.5, 0.1, 6}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FrameFixture, ScaledWaitGoesOnWhenTimeScaleReturns) {
    bool resumed = false;
    auto probe = [&]() -> Routine {
        co_await Seconds(0.1);
        resumed = true;
    };
    scheduler.Start(probe());
    time.SetTimeScale(0);
    RunFrames(20);
    EXPECT_FALSE(resumed);
    time.SetTimeScale(1);
    RunFrames(4);
    EXPECT_FALSE(resumed);
    RunFrame();
    EXPECT_TRUE(resumed);
}

}  // namespace
}  // namespace engine::test
