#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/CapturingLogSink.h"
#include "engine/time/Time.h"
#include "engine/time/VirtualClock.h"

namespace engine {
namespace {

struct TimeFixture : ::testing::Test {
    VirtualClock clock;
    Time time{clock};

    // Advances the clock by `delta`, begins a frame and runs the fixed steps it owes the way
    // the core does; returns how many ran.
    int Frame(double delta) {
        clock.Advance(delta);
        time.BeginFrame();
        int steps = 0;
        while (time.FixedStepsDue() > 0) {
            time.BeginFixedStep();
            ++steps;
            time.EndFixedStep();
        }
        return steps;
    }
};

struct FixedStepCase {
    const char* Name;
    double Delta;
    double Scale;
    double MaximumDelta;
    std::vector<int> Expected;
};

void PrintTo(const FixedStepCase& c, std::ostream* os) {
    *os << c.Name;
}

class FixedStepCountTest : public TimeFixture, public ::testing::WithParamInterface<FixedStepCase> {};

TEST_P(FixedStepCountTest, StepsPerFrame) {
    const auto& c = GetParam();
    time.SetTimeScale(c.Scale);
    time.SetMaximumDeltaTime(c.MaximumDelta);
    std::vector<int> counts;
    for (size_t i = 0; i < c.Expected.size(); ++i) counts.push_back(Frame(c.Delta));
    EXPECT_EQ(counts, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedStepCountTest,
    ::testing::Values(FixedStepCase{"OnePerFrameAtTheFixedRate", 0.02, 1, 1.0 / 3, std::vector<int>(60, 1)},
                      FixedStepCase{"HalfRateFrames", 0.01, 1, 1.0 / 3, {0, 1, 0, 1, 0, 1}},
                      FixedStepCase{"SlowFramesCatchUp", 0.05, 1, 1.0 / 3, {2, 3, 2, 3}},
                      FixedStepCase{"OddFrameTimesAddUp", 1.0 / 60, 1, 1.0 / 3, {0, 1, 1, 1, 1, 1, 0}},
                      FixedStepCase{"NoneAtScaleZero", 0.02, 0, 1.0 / 3, {0, 0, 0}},
                      FixedStepCase{"HalfScale", 0.02, 0.5, 1.0 / 3, {0, 1, 0, 1}},
                      FixedStepCase{"DoubleScale", 0.02, 2, 1.0 / 3, {2, 2, 2}},
                      FixedStepCase{"LongFrameBoundedByDefaultMaximum", 1.0, 1, 1.0 / 3, {16, 17, 16, 17}},
                      FixedStepCase{"LongFrameBoundedBySmallerMaximum", 1.0, 1, 0.1, {5, 5, 5}},
                      FixedStepCase{"MaximumBoundsScaledTime", 0.2, 4, 1.0 / 3, {16, 17}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TimeFixture, EqualFramesAddUpExactly) {
    for (int i = 0; i < 50; ++i) Frame(0.02);
    EXPECT_EQ(time.CurrentTime(), 1.0);
    EXPECT_EQ(time.FixedTime(), 1.0);
    EXPECT_DOUBLE_EQ(time.UnscaledTime(), 1.0);
    EXPECT_EQ(time.FrameCount(), 50);
}

TEST_F(TimeFixture, ScaleAppliesToScaledTimeOnly) {
    time.SetTimeScale(0.5);
    Frame(0.1);
    EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.05);
    EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), 0.1);
    time.SetTimeScale(0);
    Frame(0.1);
    EXPECT_EQ(time.DeltaTime(), 0);
    EXPECT_DOUBLE_EQ(time.CurrentTime(), 0.05);
    EXPECT_DOUBLE_EQ(time.UnscaledTime(), 0.2);
}

TEST_F(TimeFixture, LongFrameIsBoundedButUnscaledDeltaIsNot) {
    Frame(2.0);
    EXPECT_NEAR(time.DeltaTime(), 1.0 / 3, 1e-6);
    EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), 2.0);
}

TEST_F(TimeFixture, DeltaTimeInsideFixedStepIsTheFixedStep) {
    time.SetFixedDeltaTime(0.01);
    clock.Advance(0.035);
    time.BeginFrame();
    ASSERT_EQ(time.FixedStepsDue(), 3);
    time.BeginFixedStep();
    EXPECT_TRUE(time.InFixedStep());
    EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.01);
    EXPECT_DOUBLE_EQ(time.FixedTime(), 0.01);
    time.EndFixedStep();
    EXPECT_FALSE(time.InFixedStep());
    EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.035);
    EXPECT_EQ(time.FixedStepsDue(), 2);
}

TEST_F(TimeFixture, RealtimeReadsTheClockLive) {
    Frame(0.5);
    clock.Advance(0.25);
    EXPECT_DOUBLE_EQ(time.RealtimeSinceStartup(), 0.75);
    EXPECT_DOUBLE_EQ(time.UnscaledTime(), 0.5);
}

TEST_F(TimeFixture, TheLargestScaleAfterALongStallOwesOnlyTheMaximumDelta) {
    time.SetTimeScale(Time::MAXIMUM_TIME_SCALE);
    EXPECT_EQ(Frame(1e9), static_cast<int>(time.MaximumDeltaTime() / time.FixedDeltaTime()));
    EXPECT_DOUBLE_EQ(time.DeltaTime(), time.MaximumDeltaTime());
}

TEST_F(TimeFixture, TheTimeScaleIsClampedAndNotANumberKeepsTheOldOne) {
    struct Case {
        double Asked;
        double Kept;
    };
    const Case cases[] = {{0.5, 0.5},
                          {-1, 0},
                          {-std::numeric_limits<double>::infinity(), 0},
                          {Time::MAXIMUM_TIME_SCALE * 1.01, Time::MAXIMUM_TIME_SCALE},
                          {1e300, Time::MAXIMUM_TIME_SCALE},
                          {std::numeric_limits<double>::infinity(), Time::MAXIMUM_TIME_SCALE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Asked);
        time.SetTimeScale(2);
        time.SetTimeScale(c.Asked);
        EXPECT_EQ(time.TimeScale(), c.Kept);
    }
    ScopedLogCapture log;
    time.SetTimeScale(2);
    time.SetTimeScale(std::nan(""));
    EXPECT_EQ(time.TimeScale(), 2);
    EXPECT_TRUE(log->Contains(LogType::Warning, "not a number"));
}

TEST_F(TimeFixture, RejectsInvalidSettings) {
    EXPECT_THROW(time.SetFixedDeltaTime(0), std::invalid_argument);
    EXPECT_THROW(time.SetMaximumDeltaTime(-0.1), std::invalid_argument);
    EXPECT_EQ(time.TimeScale(), 1);
    EXPECT_DOUBLE_EQ(time.FixedDeltaTime(), 0.02);
}

TEST(TimeCurrentTest, ReturnsTheInstanceSetAndForgetsItWhenDestroyed) {
    VirtualClock clock;
    {
        Time time(clock);
        Time::SetCurrent(&time);
        EXPECT_EQ(&Time::Current(), &time);
    }
    EXPECT_DEATH(Time::Current(), "no Time has been set");
}

TEST(VirtualClockTest, MovesForwardOnly) {
    VirtualClock clock;
    clock.Advance(1.5);
    clock.WaitUntil(1.0);
    EXPECT_EQ(clock.Now(), 1.5);
    clock.WaitUntil(2.0);
    EXPECT_EQ(clock.Now(), 2.0);
    EXPECT_THROW(clock.Set(1.0), std::invalid_argument);
    EXPECT_THROW(clock.Advance(-0.1), std::invalid_argument);
    clock.Set(3.0);
    EXPECT_EQ(clock.Now(), 3.0);
}

}  // namespace
}  // namespace engine
