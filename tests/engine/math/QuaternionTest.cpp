/*
 * Checks the quaternion type by the directions it sends vectors to more than by its raw
 * components, because q and -q are the same rotation. Euler angles come first: their axis order,
 * their agreement with a product of single turns, and the way back to angles. Then come the
 * builders, LookRotation, FromToRotation and AngleAxis, followed by blending, stepping and
 * measuring. Later tests lean on Euler as their yardstick, so a fault there shows up in many of
 * them. The last ones fix product order, equality and normalising.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {

using test::AnglesNear;
using test::SameRotation;
using test::VectorNear;

// The same rotation with the opposite sign. It feeds the tests where a function must treat both
// signs alike, and the equality test, where they must differ.
Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

TEST(QuaternionTest, EulerTurnsZThenXThenYAboutTheWorldAxes) {
    struct Case {
        Vector3 Degrees, Direction, Expected;
    };
    // Positive angles turn clockwise seen from the axis's tip: yaw to the right, pitch down.
    const std::vector<Case> cases = {
        {{0, 90, 0}, Vector3::Forward, Vector3::Right},
        {{0, 90, 0}, Vector3::Right, Vector3::Back},
        {{90, 0, 0}, Vector3::Forward, Vector3::Down},
        {{-90, 0, 0}, Vector3::Forward, Vector3::Up},
        {{0, 0, 90}, Vector3::Right, Vector3::Up},
        {{0, 0, 90}, Vector3::Up, Vector3::Left},
        // Two axes: which one acts first decides the answer.
        {{90, 90, 0}, Vector3::Forward, Vector3::Down},   // pitch down, then yaw leaves it down
        {{90, 90, 0}, Vector3::Up, Vector3::Right},       // pitch tips up to forward, yaw to right
        {{0, 90, 90}, Vector3::Right, Vector3::Up},       // roll first lifts right to up
        {{90, 0, 90}, Vector3::Right, Vector3::Forward},  // roll to up, then pitch to forward
        {{90, 90, 90}, Vector3::Right, Vector3::Right},
        {{90, 90, 90}, Vector3::Forward, Vector3::Down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler" << c.Degrees << " * " << c.Direction);
        // The whole rotation is judged by one direction at a time, so a wrong axis order fails in
        // the rows that turn about two or three axes.
        EXPECT_TRUE(VectorNear(Quaternion::Euler(c.Degrees) * c.Direction, c.Expected));
    }
}

TEST(QuaternionTest, EulerIsYawTimesPitchTimesRoll) {
    // The angles are unequal and partly beyond half a turn, so neither a swapped axis nor a lost
    // turn can pass unseen.
    for (Vector3 d : {Vector3(30, 45, 60), Vector3(-170, 10, 95), Vector3(89, -300, 12)}) {
        SCOPED_TRACE(d);
        // The rightmost factor acts first, so this reads roll, then pitch, then yaw.
        Quaternion composed = Quaternion::AngleAxis(d.y, Vector3::Up) *
                              Quaternion::AngleAxis(d.x, Vector3::Right) *
                              Quaternion::AngleAxis(d.z, Vector3::Forward);
        // Compared as rotations, since the two ways of building may end with opposite signs, which
        // == would call different.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(d), composed));
    }
}

TEST(QuaternionTest, EulerAnglesComeBackInZeroTo360) {
    struct Case {
        Vector3 Input, Expected;
        // Wider for pitches near 90 degrees either way, where a small rounding error in the
        // quaternion becomes a larger one in the angles.
        float Tolerance;
    };
    // Whole turns drop out of each angle: yaw 400 comes back as 40 and roll -370 as 350. In the
    // row with pitch 90, yaw 30 and roll 20, the yaw returned is 30 - 20 = 10. With pitch -90 it
    // is 30 + 20 = 50.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}, 1e-3f},
        {{30, 45, 60}, {30, 45, 60}, 1e-3f},
        {{-10, 0, 0}, {350, 0, 0}, 1e-3f},
        {{0, -90, 0}, {0, 270, 0}, 1e-3f},
        {{0, 0, -45}, {0, 0, 315}, 1e-3f},
        {{-30, -45, -60}, {330, 315, 300}, 1e-3f},
        {{360, 360, 360}, {0, 0, 0}, 1e-3f},
        {{720, -720, 1080}, {0, 0, 0}, 1e-3f},
        {{45, 400, -370}, {45, 40, 350}, 1e-3f},
        {{0, 180, 0}, {0, 180, 0}, 1e-3f},
        {{270, 0, 0}, {270, 0, 0}, 1e-3f},
        {{-89.5f, 200, 300}, {270.5f, 200, 300}, 1e-2f},
        {{89, 10, 20}, {89, 10, 20}, 1e-2f},
        // The pitch is given back within -90..90: beyond it, yaw and roll take a half turn.
        {{120, 0, 0}, {60, 180, 180}, 1e-3f},
        {{180, 0, 0}, {0, 180, 180}, 1e-3f},
        // Gimbal lock: only y - z (pitch 90) or y + z (pitch -90) is defined; z comes back 0.
        {{90, 30, 0}, {90, 30, 0}, 1e-2f},
        {{90, 30, 20}, {90, 10, 0}, 1e-2f},
        {{-90, 30, 20}, {270, 50, 0}, 1e-2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler" << c.Input);
        Vector3 angles = Quaternion::Euler(c.Input).EulerAngles();
        // AnglesNear accepts angles that differ by whole turns, so -10 would pass for 350. The
        // range therefore needs its own check, and 360 itself has to come back as 0.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f) << angles;
            EXPECT_LT(angles[i], 360.0f) << angles;
        }
        EXPECT_TRUE(AnglesNear(angles, c.Expected, c.Tolerance));
        // The angles may differ from the input, as 120 gives (60, 180, 180), but they must rebuild
        // the same rotation.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), Quaternion::Euler(c.Input)));
    }
}

TEST(QuaternionTest, EulerAnglesOfAnyRotationRebuildIt) {
    // Rotations not built from Euler angles, including a negated and an unnormalised one.
    const std::vector<Quaternion> rotations = {
        Quaternion::AngleAxis(73, Vector3(1, 2, 3)),
        Quaternion::AngleAxis(200, Vector3(-1, 0.5f, 0)),
        Quaternion::LookRotation(Vector3(0.3f, -0.9f, 0.1f), Vector3(1, 1, 0)),
        Negated(Quaternion::AngleAxis(10, Vector3::Forward)),
        Quaternion(0, 0.5f, 0, 0.5f),
        Quaternion::AngleAxis(90, Vector3::Right) * Quaternion::AngleAxis(0.001f, Vector3::Up),
    };
    // The last rotation is a pitch of 90 with a yaw of 0.001 degrees, almost in gimbal lock. There
    // the split into yaw and roll is least stable, while the rebuilt rotation must still fit.
    for (Quaternion q : rotations) {
        SCOPED_TRACE(q);
        Vector3 angles = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
        }
        // Quaternion(0, 0.5, 0, 0.5) has length about 0.707. EulerAngles must read it as the unit
        // quaternion of the same direction, a yaw of 90, so the expected side is normalised.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q.Normalized()));
    }
}

TEST(QuaternionTest, LookRotationPointsForwardWithUpAsNearAsItGoes) {
    struct Case {
        Vector3 Forward, Up, ExpectedEuler;
    };
    // Neither vector needs length 1. Of an up such as (0, 1, 1) just the part across forward
    // counts, here (0, 1, 0), so there is no roll. With up to the right the view rolls by 270,
    // because a roll of 90 takes up to the left. A zero forward gives the identity.
    const std::vector<Case> cases = {
        {Vector3::Forward, Vector3::Up, {0, 0, 0}},
        {Vector3::Right, Vector3::Up, {0, 90, 0}},
        {Vector3::Back, Vector3::Up, {0, 180, 0}},
        {Vector3::Left, Vector3::Up, {0, 270, 0}},
        {{1, 0, 1}, Vector3::Up, {0, 45, 0}},
        {{0, -1, 1}, Vector3::Up, {45, 0, 0}},
        {Vector3::Forward * 5, Vector3::Up * 3, {0, 0, 0}},
        {Vector3::Forward, {0, 1, 1}, {0, 0, 0}},  // up need not be perpendicular
        {Vector3::Forward, Vector3::Right, {0, 0, 270}},
        {Vector3::Forward, Vector3::Left, {0, 0, 90}},
        // Looking straight along up: the shortest turn from Forward.
        {Vector3::Down, Vector3::Up, {90, 0, 0}},
        {Vector3::Up, Vector3::Up, {270, 0, 0}},
        {Vector3::Zero, Vector3::Up, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "forward " << c.Forward << " up " << c.Up);
        Quaternion look = Quaternion::LookRotation(c.Forward, c.Up);
        EXPECT_TRUE(SameRotation(look, Quaternion::Euler(c.ExpectedEuler)));
        // A zero forward has no direction to point in, so that row is checked by its Euler angles
        // alone.
        if (c.Forward != Vector3::Zero) {
            EXPECT_TRUE(VectorNear(look * Vector3::Forward, c.Forward.Normalized()));
        }
    }
}

TEST(QuaternionTest, FromToRotationTakesTheShortestTurn) {
    struct Case {
        Vector3 From, To;
    };
    // Opposite directions are the hard rows: their cross product is zero, so an axis has to be
    // picked some other way. The last pair is nearly parallel, where the cross product is tiny.
    const std::vector<Case> cases = {
        {Vector3::Forward, Vector3::Right}, {Vector3::Up, {1, 1, 0}},        {{2, 0, 0}, {0, 0, -7}},
        {Vector3::Forward, Vector3::Back},  {Vector3::Right, Vector3::Left}, {Vector3::Up, Vector3::Down},
        {{1, 2, 3}, {1, 2, 3.001f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.From << " to " << c.To);
        Quaternion turn = Quaternion::FromToRotation(c.From, c.To);
        // Both sides are normalised because the turn carries direction and not length: (2, 0, 0)
        // ends up along (0, 0, -1).
        EXPECT_TRUE(VectorNear(turn * c.From.Normalized(), c.To.Normalized()));
        // Shortest: the turn is exactly the angle between the two.
        float degrees;
        Vector3 axis;
        // Fills both variables, so neither needs a starting value.
        turn.ToAngleAxis(degrees, axis);
        EXPECT_NEAR(degrees, Vector3::Angle(c.From, c.To), 0.05f);
    }
    // A zero vector has no direction, so there is nothing to turn. In the next line the two
    // directions are equal and just the lengths differ.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero, Vector3::Up), Quaternion::Identity);
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Up, Vector3::Up * 4), Quaternion::Identity);
}

TEST(QuaternionTest, AngleAxisRoundTrip) {
    struct Case {
        float Degrees;
        Vector3 Axis;
        float ExpectedDegrees;
        Vector3 ExpectedAxis;
    };
    // A negative angle comes back as a positive one about the opposite axis, but 270 stays 270 and
    // is not shortened to 90 about Down. No turn has no axis of its own, so Right is reported. A
    // zero axis gives the identity, whatever the angle.
    const std::vector<Case> cases = {
        {90, Vector3::Up, 90, Vector3::Up},
        {90, Vector3::Up * 5, 90, Vector3::Up},
        {-90, Vector3::Up, 90, Vector3::Down},
        {270, Vector3::Up, 270, Vector3::Up},
        {180, Vector3::Forward, 180, Vector3::Forward},
        {0, Vector3::Up, 0, Vector3::Right},
        {30, Vector3::Zero, 0, Vector3::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Degrees << " about " << c.Axis);
        float degrees;
        Vector3 axis;
        Quaternion::AngleAxis(c.Degrees, c.Axis).ToAngleAxis(degrees, axis);
        EXPECT_NEAR(degrees, c.ExpectedDegrees, 1e-3f);
        EXPECT_TRUE(VectorNear(axis, c.ExpectedAxis));
    }
}

TEST(QuaternionTest, SlerpHalfwayTakesTheShorterArc) {
    struct Case {
        Quaternion From, To;
        float T;
        Vector3 ExpectedEuler;
    };
    Quaternion yaw90 = Quaternion::Euler(0, 90, 0);
    // A turn of 270 about Up is the same as -90, so halfway is -45. The row from 0 to 160 at a
    // quarter must give 40, where a normalised straight blend would give about 34.5. At 0.4
    // degrees the two are almost equal, and the usual slerp formula divides by a very small sine.
    const std::vector<Case> cases = {
        {Quaternion::Identity, yaw90, 0.5f, {0, 45, 0}},
        {Quaternion::Identity, Negated(yaw90), 0.5f, {0, 45, 0}},
        {Quaternion::Identity, Quaternion::AngleAxis(270, Vector3::Up), 0.5f, {0, -45, 0}},
        {Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f, {0, 0, 0}},
        {Quaternion::Identity, Quaternion::Euler(0, 0.4f, 0), 0.5f, {0, 0.2f, 0}},
        {Quaternion::Identity, Quaternion::Euler(0, 160, 0), 0.25f, {0, 40, 0}},
        {Quaternion::Identity, yaw90, 2.0f, {0, 90, 0}},  // t is clamped
        {Quaternion::Identity, yaw90, -1.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.From << " to " << c.To << " at " << c.T);
        Quaternion result = Quaternion::Slerp(c.From, c.To, c.T);
        EXPECT_TRUE(SameRotation(result, Quaternion::Euler(c.ExpectedEuler), 1e-3f));
        // The dot product with itself is the squared length, so this asks for a unit result.
        // SameRotation alone would not state that.
        EXPECT_NEAR(Quaternion::Dot(result, result), 1.0f, 1e-5f);
    }
    // The halfway point of a straight blend is the same rotation.
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(Quaternion::Identity, yaw90, 0.5f), Quaternion::Euler(0, 45, 0)));
    // With the far sign the blend has to flip one end first. Adding the components as they stand
    // would head for the long way round.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::Identity, Negated(yaw90), 0.5f),
                             Quaternion::Euler(0, 45, 0)));
    // Lerp clamps t as Slerp does, so 3 gives the end itself.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::Identity, yaw90, 3.0f), yaw90));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenDegrees) {
    Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity, target, 30),
                             Quaternion::Euler(0, 30, 0)));
    // 200 is more than the 90 degrees left, so the step ends on the target.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity, target, 200), target);
    // A negative step turns away from the target, by 30 degrees to the other side of the start.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::Identity, target, -30),
                             Quaternion::Euler(0, -30, 0)));
}

TEST(QuaternionTest, AngleBetweenRotations) {
    struct Case {
        Quaternion A, B;
        float Expected;
    };
    // The angle is that of the shortest turn: yaw 10 and yaw 350 are 20 apart and not 340. A
    // rotation and its negation are 0 apart.
    const std::vector<Case> cases = {
        {Quaternion::Identity, Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 20},
        {Quaternion::Euler(30, 0, 0), Negated(Quaternion::Euler(30, 0, 0)), 0},
        {Quaternion::Identity, Quaternion::Euler(0, 180, 0), 180},
        // Below about 0.16 degrees the engine reports no angle at all.
        {Quaternion::Identity, Quaternion::Euler(0, 0.1f, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.A << " to " << c.B);
        // The tolerance is well below the 0.1 degrees of the last row, so that row passes just
        // when the small angle is reported as none.
        EXPECT_NEAR(Quaternion::Angle(c.A, c.B), c.Expected, 1e-2f);
    }
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(25, -130, 70);
    Vector3 v(1, -2, 3);
    // The member and the static Inverse must both bring v back.
    EXPECT_TRUE(VectorNear(q.Inverse() * (q * v), v));
    EXPECT_TRUE(VectorNear(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(SameRotation(q * q.Inverse(), Quaternion::Identity));
}

TEST(QuaternionTest, ProductAppliesTheRightHandSideFirst) {
    Quaternion yaw = Quaternion::Euler(0, 90, 0);
    Quaternion pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(VectorNear((yaw * pitch) * Vector3::Forward, yaw * (pitch * Vector3::Forward)));
    // Pitch sends forward to down, which lies on the yaw axis, so the yaw leaves it there.
    EXPECT_TRUE(VectorNear((yaw * pitch) * Vector3::Forward, Vector3::Down));
    // Here yaw acts first and sends forward to right, which lies on the pitch axis and stays put.
    EXPECT_TRUE(VectorNear((pitch * yaw) * Vector3::Forward, Vector3::Right));
}

TEST(QuaternionTest, EqualityIsApproximateAndSignSensitive) {
    Quaternion q = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(q, Quaternion::AngleAxis(90, Vector3::Up));
    // One degree apart the dot product is still about 0.99996, so the tolerance of == has to be
    // finer than that.
    EXPECT_NE(q, Quaternion::Euler(0, 91, 0));
    // The same rotation with the opposite sign is not ==, as in the engine.
    EXPECT_NE(q, Negated(q));
    // The default is the rotation that does nothing, not four zeros.
    EXPECT_EQ(Quaternion(), Quaternion::Identity);
}

TEST(QuaternionTest, NormalizeOfZeroIsIdentity) {
    // Four zeros cannot be divided by their length, so the identity is returned instead of NaN.
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::Identity);
    // Dividing by the length 2 gives the unit quaternion of a half turn about Up.
    EXPECT_EQ(Quaternion(0, 2, 0, 0).Normalized(), Quaternion(0, 1, 0, 0));
}

}  // namespace
}  // namespace engine
