/*
 * Fixes the conventions of the vector types: tolerant equality, left-handed turns, angles in
 * degrees, clamped blends and conversions between sizes. Larger tests walk a table of cases and
 * trace the inputs, so a failure names its row. EXPECT_EQ on vectors goes through their own
 * tolerant comparison, while results that pass through trigonometry are checked with an explicit
 * tolerance or VectorNear.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {

using test::VectorNear;

TEST(VectorTest, EqualityToleratesDifferencesBelow1e5) {
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f));
    // The difference is about 7.1e-6 long, so it passes by length as well as by component. The
    // unequal pairs here differ by 1e-4, ten times the tolerance.
    EXPECT_EQ(Vector3::Zero, Vector3(5e-6f, 5e-6f, 0));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
    EXPECT_EQ(Vector2(1, 2), Vector2(1.000001f, 2));
    EXPECT_NE(Vector2(1, 2), Vector2(1.0001f, 2));
    EXPECT_EQ(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4.000001f));
    EXPECT_NE(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4.0001f));
}

TEST(VectorTest, NormalizedIsZeroForTinyVectors) {
    struct Case {
        Vector3 Input, Expected;
    };
    // The cut-off lies between the lengths 2e-5, which still yields a unit vector, and 1e-6, which
    // yields zero instead of a direction made of rounding noise.
    const std::vector<Case> cases = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}},   {{0, 0, -7}, Vector3::Back},    {{2e-5f, 0, 0}, Vector3::Right},
        {{1e-6f, 0, 0}, Vector3::Zero}, {Vector3::Zero, Vector3::Zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(c.Input.Normalized(), c.Expected);
        // The in-place form must agree with the one that returns a copy, including for the tiny
        // inputs.
        Vector3 inPlace = c.Input;
        inPlace.Normalize();
        EXPECT_EQ(inPlace, c.Expected);
    }
    EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::Zero);
    EXPECT_EQ(Vector2(0, -3).Normalized(), Vector2::Down);
    EXPECT_EQ(Vector4(0, 0, 0, 2).Normalized(), Vector4(0, 0, 0, 1));
}

TEST(VectorTest, CrossFollowsTheLeftHandRule) {
    // With up as +y and forward as +z, the x of the product is 1 * 1 - 0 * 0 = 1, which is right.
    // Swapping the operands flips the sign.
    EXPECT_EQ(Vector3::Cross(Vector3::Up, Vector3::Forward), Vector3::Right);
    EXPECT_EQ(Vector3::Cross(Vector3::Forward, Vector3::Up), Vector3::Left);
    EXPECT_EQ(Vector3::Cross(Vector3::Right, Vector3::Up), Vector3::Forward);
}

TEST(VectorTest, AngleIsUnsignedDegrees) {
    struct Case {
        Vector3 From, To;
        float Expected;
    };
    // Lengths must not matter, as in Up * 9. A zero vector has no direction, and the answer is
    // then 0 instead of a NaN from dividing by its length.
    const std::vector<Case> cases = {
        {Vector3::Right, {1, 1, 0}, 45},       {Vector3::Right, Vector3::Left, 180},
        {Vector3::Right, Vector3::Up * 9, 90}, {{2, 0, 0}, {5, 0, 0}, 0},
        {Vector3::Zero, Vector3::Right, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.From << " to " << c.To);
        EXPECT_NEAR(Vector3::Angle(c.From, c.To), c.Expected, 1e-3f);
    }
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, -1}), 90, 1e-3f);
}

TEST(VectorTest, SignedAngleTakesItsSignFromTheAxis) {
    struct Case {
        Vector3 From, To, Axis;
        float Expected;
    };
    // The expected signs are those of the axis dotted with Cross(From, To). Forward cross right is
    // up, so the turn is +90 about up and -90 about down. When that dot is zero the angle counts
    // as positive, hence 180 for opposite vectors. The axis of length 0.1 shows that its length
    // plays no part.
    const std::vector<Case> cases = {
        {Vector3::Forward, Vector3::Right, Vector3::Up, 90},  // a right turn seen from above
        {Vector3::Forward, Vector3::Left, Vector3::Up, -90},
        {Vector3::Forward, Vector3::Right, Vector3::Down, -90},
        {Vector3::Right, Vector3::Forward, Vector3::Up, -90},
        {Vector3::Forward, {1, 0, 1}, Vector3::Up, 45},
        {Vector3::Up, Vector3::Forward, Vector3::Right, 90},
        {Vector3::Forward, Vector3::Right, {0, 0.1f, 0}, 90},
        {Vector3::Forward, Vector3::Forward, Vector3::Up, 0},
        {Vector3::Forward, Vector3::Back, Vector3::Up, 180},
        {Vector3::Forward, Vector3::Right, Vector3::Forward, 90},  // axis in the turn's plane: +
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.From << " to " << c.To << " about " << c.Axis);
        EXPECT_NEAR(Vector3::SignedAngle(c.From, c.To, c.Axis), c.Expected, 1e-3f);
    }
}

TEST(VectorTest, SignedAngleAgreesWithAngleAxis) {
    // These lie in the plane y = 0, so a turn about up can carry any of them onto another. Pairs
    // of the same direction are included.
    const std::vector<Vector3> directions = {{1, 0, 0}, {0.3f, 0, -2}, {-1, 0, -1}, {-0.2f, 0, 5}};
    for (Vector3 from : directions) {
        for (Vector3 to : directions) {
            SCOPED_TRACE(::testing::Message() << from << " to " << to);
            // Turning by the signed angle must land on the target, which ties the sign used here
            // to that of AngleAxis. Both sides are normalized because a rotation keeps the length.
            float degrees = Vector3::SignedAngle(from, to, Vector3::Up);
            EXPECT_TRUE(
                VectorNear(Quaternion::AngleAxis(degrees, Vector3::Up) * from.Normalized(), to.Normalized()));
        }
    }
}

TEST(VectorTest, SignedAngleIn2DIsPositiveCounterClockwise) {
    struct Case {
        Vector2 From, To;
        float Expected;
    };
    // Turning from x towards y is positive, with no axis to pass in. Opposite vectors give +180,
    // not -180.
    const std::vector<Case> cases = {
        {{1, 0}, {0, 1}, 90},   {{1, 0}, {0, -1}, -90}, {{0, 1}, {1, 0}, -90},
        {{1, 0}, {-1, 0}, 180}, {{1, 1}, {1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.From << " to " << c.To);
        EXPECT_NEAR(Vector2::SignedAngle(c.From, c.To), c.Expected, 1e-3f);
    }
}

TEST(VectorTest, SlerpTurnsTheDirectionAndBlendsTheLength) {
    struct Case {
        Vector3 From, To;
        float T;
        Vector3 Expected;
    };
    // The sine and cosine of 45 degrees, halfway through a right angle. Lengths blend separately:
    // halfway from 1 to 3 is 2, hence 2 * h. In the last row a third of 90 degrees is 30, at
    // length 4: x = 4 * sin 30 = 2 and y = 4 * cos 30 = 3.46. From zero there is no direction to
    // turn, so the result is the plain blend.
    const float h = 0.70710678f;
    const std::vector<Case> cases = {
        {Vector3::Right, Vector3::Forward, 0.5f, {h, 0, h}},
        {Vector3::Right, Vector3::Forward * 3, 0.5f, {2 * h, 0, 2 * h}},
        {Vector3::Right, Vector3::Forward, 0, Vector3::Right},
        {Vector3::Right, Vector3::Forward, 1, Vector3::Forward},
        {Vector3::Right, Vector3::Forward, 2, Vector3::Forward},  // t is clamped
        {Vector3::Right, Vector3::Forward, -1, Vector3::Right},
        {Vector3::Up, Vector3::Up * 3, 0.5f, {0, 2, 0}},
        {Vector3::Zero, Vector3::Up, 0.5f, {0, 0.5f, 0}},
        {{0, 4, 0}, {4, 0, 0}, 1.0f / 3, {2, 2 * 1.7320508f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.From << " to " << c.To << " at " << c.T);
        EXPECT_TRUE(VectorNear(Vector3::Slerp(c.From, c.To, c.T), c.Expected));
    }
    // Opposite directions turn through some perpendicular, keeping the length.
    Vector3 halfway = Vector3::Slerp(Vector3::Right * 2, Vector3::Left * 2, 0.5f);
    EXPECT_NEAR(halfway.Magnitude(), 2, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(halfway, Vector3::Right), 0, 1e-4f);
    // Twice the quarter turn from right to forward is a half turn, which ends at left.
    EXPECT_TRUE(VectorNear(Vector3::SlerpUnclamped(Vector3::Right, Vector3::Forward, 2), Vector3::Left));
}

TEST(VectorTest, ProjectionsAndReflection) {
    // Only the direction of the second vector counts, not its length of 5. A zero vector gives a
    // zero projection, and a zero plane normal leaves the input as it was.
    EXPECT_EQ(Vector3::Project({1, 1, 0}, Vector3::Right * 5), Vector3::Right);
    EXPECT_EQ(Vector3::Project({1, 1, 0}, Vector3::Zero), Vector3::Zero);
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 1, 0}, Vector3::Up * 3), Vector3::Right);
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 1, 0}, Vector3::Zero), Vector3(1, 1, 0));
    // Takes away twice the part along the normal: (1, -1, 0) - 2 * (-1) * (0, 1, 0) = (1, 1, 0).
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Reflect(Vector3::Forward, Vector3::Back), Vector3::Back);
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::Up), Vector2(1, 1));
    // The dot product is 8 and the squared length 4, so the target is scaled by 2, giving w = 4.
    EXPECT_EQ(Vector4::Project({1, 2, 3, 4}, {0, 0, 0, 2}), Vector4(0, 0, 0, 4));
}

TEST(VectorTest, MoveTowardsStopsAtTheTarget) {
    struct Case {
        Vector3 Current, Target;
        float MaxDelta;
        Vector3 Expected;
    };
    // A step of 2.5 along (3, 4, 0), which is 5 long, covers half of it. A step longer than the
    // distance lands on the target, and starting there must not divide by a zero distance.
    const std::vector<Case> cases = {
        {Vector3::Zero, {10, 0, 0}, 3, {3, 0, 0}},      {Vector3::Zero, {1, 0, 0}, 3, {1, 0, 0}},
        {Vector3::Zero, {3, 4, 0}, 2.5f, {1.5f, 2, 0}}, {Vector3::One, Vector3::One, 1, Vector3::One},
        {Vector3::Zero, {10, 0, 0}, -1, {-1, 0, 0}},  // a negative step moves away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Current << " to " << c.Target << " by " << c.MaxDelta);
        EXPECT_EQ(Vector3::MoveTowards(c.Current, c.Target, c.MaxDelta), c.Expected);
    }
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), Vector2(0, 4));
}

TEST(VectorTest, LerpClampsAndLerpUnclampedDoesNot) {
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero, Vector3::One, 0.25f), Vector3(0.25f, 0.25f, 0.25f));
    // A t of 2 counts as 1 and a t of -1 as 0; the unclamped form carries on past the end.
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero, Vector3::One, 2), Vector3::One);
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero, Vector3::One, -1), Vector3::Zero);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::Zero, Vector3::One, 2), Vector3(2, 2, 2));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 7), Vector2(2, 4));
}

TEST(VectorTest, ClampMagnitudeAndDistance) {
    // A length of 5 cut to 2.5 halves the components; a vector already short enough is unchanged.
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), Vector3(1.5f, 2, 0));
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 10), Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).Magnitude(), 3);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).SqrMagnitude(), 9);
}

TEST(VectorTest, ComponentWiseOperations) {
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, -4}), Vector3(2, 6, -12));
    Vector3 scaled(1, 2, 3);
    // The member form changes the vector itself, unlike the static one above, which returns the
    // product.
    scaled.Scale({0, 2, 2});
    EXPECT_EQ(scaled, Vector3(0, 4, 6));
    EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
    EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
}

TEST(VectorTest, ConversionsAddOrDropTheLastComponent) {
    // Copy initialization compiles only while this conversion is implicit; the same goes for the
    // next two.
    Vector3 fromVector2 = Vector2(1, 2);
    EXPECT_FLOAT_EQ(fromVector2.z, 0);
    Vector2 fromVector3 = Vector3(1, 2, 3);
    EXPECT_EQ(fromVector3, Vector2(1, 2));
    // The new w is 0, so code that needs a w of 1 has to set it.
    Vector4 fromPoint = Vector3(1, 2, 3);
    EXPECT_EQ(fromPoint, Vector4(1, 2, 3, 0));
    Vector3 fromVector4(Vector4(1, 2, 3, 4));
    EXPECT_EQ(fromVector4, Vector3(1, 2, 3));
    // Functions taking a Vector3 accept a Vector2.
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector2(3, 4), Vector3::Zero), 5);
}

TEST(VectorTest, IndexingOutOfRangeThrows) {
    Vector3 v(1, 2, 3);
    EXPECT_FLOAT_EQ(v[2], 3);
    // Indexing yields a reference, so the write must reach the named field.
    v[0] = 5;
    EXPECT_FLOAT_EQ(v.x, 5);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    EXPECT_THROW(Vector4()[4], std::out_of_range);
}

}  // namespace
}  // namespace engine
