/*
 * Checks the scalar maths helpers against hand-worked values: wrapping and angles, stepping,
 * comparison, rounding, interpolation and damping. Most tests loop over a table of inputs with the
 * expected result last, and name the failing row through SCOPED_TRACE. The SmoothDamp tests
 * instead simulate frames, feeding the returned value and the velocity back into the next call,
 * because the behaviour that matters there appears over time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// A call with two arguments, passed in the order A, B, and its result.
struct Binary {
    float A, B, Expected;
};
// A call with three arguments, passed in the order A, B, C. C is the blend factor, the step or the
// value to place, depending on the function.
struct Ternary {
    float A, B, C, Expected;
};

TEST(MathfTest, DeltaAngleIsTheShortestSignedDifference) {
    // From 10 to 350 is +340 the long way, so a full turn comes off and leaves -20. Whole turns in
    // the inputs drop out: -720 to 45 is 45.
    const std::vector<Binary> cases = {
        {10, 350, -20},
        {350, 10, 20},
        {0, 181, -179},
        {-720, 45, 45},
        {0, 360, 0},
        // Exactly half a turn is +180 from either side.
        {0, 180, 180},
        {0, -180, 180},
        {0, 540, 180},
        {90, -90, 180},
    };
    for (const Binary& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.A << " to " << c.B);
        EXPECT_NEAR(Mathf::DeltaAngle(c.A, c.B), c.Expected, 1e-4f);
    }
}

TEST(MathfTest, RepeatAndPingPong) {
    // The result lies from 0 up to but not including the length, also for negative input: -1 with
    // length 3 gives 2, where std::fmod would give -1.
    const std::vector<Binary> repeat = {{5, 3, 2}, {-1, 3, 2},      {3, 3, 0},
                                        {0, 3, 0}, {7.5f, 2.5f, 0}, {-0.5f, 1, 0.5f}};
    for (const Binary& c : repeat) {
        SCOPED_TRACE(::testing::Message() << "Repeat(" << c.A << ", " << c.B << ")");
        EXPECT_NEAR(Mathf::Repeat(c.A, c.B), c.Expected, 1e-5f);
    }
    // The value climbs to the length and falls back, so with length 2 the period is 4. For 6.5 the
    // remainder is 2.5, which is on the way down: 4 - 2.5 is 1.5.
    const std::vector<Binary> pingPong = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2},  {3, 2, 1},
                                          {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}, {6.5f, 2, 1.5f}};
    for (const Binary& c : pingPong) {
        SCOPED_TRACE(::testing::Message() << "PingPong(" << c.A << ", " << c.B << ")");
        EXPECT_NEAR(Mathf::PingPong(c.A, c.B), c.Expected, 1e-5f);
    }
}

TEST(MathfTest, AngleHelpersGoTheShorterWayRound) {
    // LerpAngle does not wrap its result.
    const std::vector<Ternary> lerpAngle = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 270, 0.5f, -45}, {0, 90, 2, 90}};
    // From 350 to 10 the difference is +20, so halfway is 350 + 10 = 360. From 0 to 270 it is -90,
    // so halfway is -45. A factor of 2 is clamped to 1.
    for (const Ternary& c : lerpAngle) {
        SCOPED_TRACE(::testing::Message() << "LerpAngle(" << c.A << ", " << c.B << ", " << c.C << ")");
        EXPECT_NEAR(Mathf::LerpAngle(c.A, c.B, c.C), c.Expected, 1e-4f);
    }
    // With 30 to spend on a gap of 20 the result is the target as given, 10 and not 370.
    const std::vector<Ternary> moveTowardsAngle = {
        {350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}, {0, 90, 100, 90}};
    for (const Ternary& c : moveTowardsAngle) {
        SCOPED_TRACE(::testing::Message() << "MoveTowardsAngle(" << c.A << ", " << c.B << ", " << c.C << ")");
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.A, c.B, c.C), c.Expected, 1e-4f);
    }
}

TEST(MathfTest, MoveTowardsNeverPassesTheTarget) {
    // A negative step moves away from the target: from 0 towards 10 by -3 ends at -3.
    const std::vector<Ternary> cases = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 0, 5}, {0, 10, -3, -3}};
    for (const Ternary& c : cases) {
        SCOPED_TRACE(::testing::Message() << "MoveTowards(" << c.A << ", " << c.B << ", " << c.C << ")");
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.A, c.B, c.C), c.Expected);
    }
}

TEST(MathfTest, ApproximatelyIsRelativeWithADenormalFloor) {
    struct Case {
        float A, B;
        bool Expected;
    };
    // The tolerance grows with the larger input. A gap of 0.5 passes at a million, yet 0.00001
    // already fails at 1.
    const std::vector<Case> cases = {
        {1, 1 + 1e-7f, true}, {1, 1.00001f, false},      {0, 0, true},
        {-0.0f, 0.0f, true},  {0, 1.4e-45f, true},  // the smallest denormal
        {0, 1e-30f, false},   {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2, false},
        {-1, 1, false},       {100, 100.00005f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.A << " ~ " << c.B);
        EXPECT_EQ(Mathf::Approximately(c.A, c.B), c.Expected);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.B, c.A), c.Expected);
    }
}

TEST(MathfTest, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(MathfTest, RoundingHalvesGoToEven) {
    struct Case {
        float Input;
        int Round, Floor, Ceil;
    };
    const std::vector<Case> cases = {
        {2.5f, 2, 2, 3}, {3.5f, 4, 3, 4}, {-2.5f, -2, -3, -2}, {-3.5f, -4, -4, -3},
        {2.4f, 2, 2, 3}, {2.6f, 3, 2, 3}, {-0.5f, 0, -1, 0},   {7, 7, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(Mathf::RoundToInt(c.Input), c.Round);
        EXPECT_EQ(Mathf::FloorToInt(c.Input), c.Floor);
        EXPECT_EQ(Mathf::CeilToInt(c.Input), c.Ceil);
    }
    // NaN becomes 0 and a value too large for int is held at the maximum. A plain cast would be
    // undefined behaviour for both.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
}

TEST(MathfTest, IntegerLiteralsDoNotTurnAFloatCallIntoAnIntegerOne) {
    // Checked at compile time: one float among the arguments makes the call a float one. Were int
    // chosen here, 0.5f would be cut to 0.
    static_assert(std::is_same_v<decltype(Mathf::Clamp(0.5f, 0, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Clamp(5, 0, 3)), int>);
    static_assert(std::is_same_v<decltype(Mathf::Max(0.5f, 1)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Abs(-3)), int>);
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::Max({3, -1, 7.5f}), 7.5f);
}

TEST(MathfTest, LerpFamily) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
    // The range may run backwards: (15 - 20) / (10 - 20) is 0.5, and 25 gives -0.5, which is
    // clamped to 0. A range of no length gives 0 instead of dividing by zero.
    const std::vector<Ternary> inverse = {{10, 20, 15, 0.5f}, {10, 20, 25, 1}, {10, 20, 5, 0},
                                          {20, 10, 15, 0.5f}, {20, 10, 25, 0}, {10, 10, 10, 0}};
    for (const Ternary& c : inverse) {
        SCOPED_TRACE(::testing::Message() << "InverseLerp(" << c.A << ", " << c.B << ", " << c.C << ")");
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.A, c.B, c.C), c.Expected);
    }
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // The eased factor is t * t * (3 - 2t): 0.0625 * 2.5 is 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 3), 10);
}

TEST(MathfTest, SmoothDampClosesInLikeACriticallyDampedSpringWithoutOvershoot) {
    const float smoothTime = 0.5f, dt = 1.0f / 60;
    float value = 0, velocity = 0, previous = 0;
    for (int frame = 1; frame <= 300; ++frame) {
        // SmoothDamp updates velocity in place, so the same variable has to go into each frame.
        value = Mathf::SmoothDamp(value, 10, velocity, smoothTime, Mathf::Infinity, dt);
        ASSERT_GE(value, previous) << "frame " << frame;
        ASSERT_LE(value, 10) << "frame " << frame;
        previous = value;
        // A critically damped spring with omega = 2 / smoothTime: 1 - (1 + wt) e^-wt of the way.
        if (frame == 30) {
            // At frame 30 half a second has passed, so wt is 2 and the spring has covered 1 - 3 *
            // e^-2, about 0.594 of the way.
            float wt = 2 / smoothTime * frame * dt;
            EXPECT_NEAR(value, 10 * (1 - (1 + wt) * std::exp(-wt)), 0.1f);
        }
    }
    EXPECT_NEAR(value, 10, 0.01f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
    const float maxSpeed = 10, dt = 0.02f;
    float value = 0, velocity = 0, speed = 0;
    // 100 frames of 0.02 are 2 seconds, so at speed 10 the value covers at most about 20 of the
    // 100 units and never has to brake.
    for (int frame = 0; frame < 100; ++frame) {
        float before = value;
        value = Mathf::SmoothDamp(value, 100, velocity, 0.1f, maxSpeed, dt);
        speed = (value - before) / dt;
        ASSERT_LE(speed, maxSpeed * 1.001f) << "frame " << frame;
    }
    // Far from the target it travels close to the limit (the frame steps keep it a little below).
    EXPECT_GT(speed, maxSpeed * 0.9f);
}

TEST(MathfTest, SmoothDampStopsOnTheTarget) {
    // At this speed a step of 0.1 would carry the value far past 10, so the result is held at the
    // target and the velocity is cleared.
    float velocity = 100;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(9.99f, 10, velocity, 0.3f, Mathf::Infinity, 0.1f), 10);
    EXPECT_FLOAT_EQ(velocity, 0);
    velocity = 0;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(10, 10, velocity, 0.3f, Mathf::Infinity, 0), 10);
    EXPECT_FLOAT_EQ(velocity, 0);  // no 0 / 0 on a paused frame
}

}  // namespace
}  // namespace engine
