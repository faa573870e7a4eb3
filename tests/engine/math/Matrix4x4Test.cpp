/*
 * Checks the 4x4 matrix through what it does to points and through its raw storage. A shared table
 * of poses is turned into TRS matrices, which are compared with their inverses, with the same
 * steps done by quaternion and vector, and with a product of single-step matrices. The other tests
 * fix conventions that callers depend on: column-major order, right-to-left products, a zero
 * matrix as the inverse of a singular one, and a projection that looks down -z.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathAssertions.h"

namespace engine {
namespace {

using test::VectorNear;

::testing::AssertionResult MatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    // Compares the elements in flat storage order and stops at the first one out of tolerance.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure() << "\n"
                                                 << actual << "is not within " << tolerance << " of\n"
                                                 << expected;
    }
    return ::testing::AssertionSuccess();
}

// The three inputs of Matrix4x4::TRS, with the rotation given as Euler angles.
struct Pose {
    Vector3 Position;
    Vector3 EulerDegrees;
    Vector3 Scale;
};

// The poses run from no change at all to uneven scales, large offsets and a negative scale. None
// has a scale of zero, since the tests below need an inverse.
const std::vector<Pose> kPoses = {
    {Vector3::Zero, Vector3::Zero, Vector3::One}, {{1, 2, 3}, {30, 45, 60}, Vector3::One},
    {{-5, 0.5f, 10}, {0, 90, 0}, {2, 3, 4}},      {{100, -200, 300}, {10, 200, 350}, {0.01f, 5, 1}},
    {{0, 0, 0}, {-90, 0, 0}, {-1, 1, 1}},  // a mirror
};

TEST(Matrix4x4Test, TrsTimesItsInverseIsTheIdentity) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(::testing::Message() << pose.Position << pose.EulerDegrees << pose.Scale);
        Matrix4x4 trs = Matrix4x4::TRS(pose.Position, Quaternion::Euler(pose.EulerDegrees), pose.Scale);
        // The member and the static Inverse are each tried, one from the right and one from the
        // left.
        EXPECT_TRUE(MatrixNear(trs * trs.Inverse(), Matrix4x4::Identity, 1e-4f));
        EXPECT_TRUE(MatrixNear(Matrix4x4::Inverse(trs) * trs, Matrix4x4::Identity, 1e-4f));
        // A rotation has determinant 1 and the translation adds nothing, so the product of the
        // scales is left: 2 * 3 * 4 = 24 for the third pose, and -1 for the mirror.
        EXPECT_NEAR(trs.Determinant(), pose.Scale.x * pose.Scale.y * pose.Scale.z, 1e-4f);
    }
}

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
    const Vector3 point(0.5f, -2, 7);
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(::testing::Message() << pose.Position << pose.EulerDegrees << pose.Scale);
        Quaternion rotation = Quaternion::Euler(pose.EulerDegrees);
        Matrix4x4 trs = Matrix4x4::TRS(pose.Position, rotation, pose.Scale);
        Vector3 expected = pose.Position + rotation * Vector3::Scale(pose.Scale, point);
        // Float error grows with the size of the numbers, so the tolerance does too. The pose at
        // (100, -200, 300) could not meet a fixed 1e-5.
        float tolerance = 1e-5f * (1 + expected.Magnitude());
        EXPECT_TRUE(VectorNear(trs.MultiplyPoint3x4(point), expected, tolerance));
        // The bottom row of a TRS matrix is 0, 0, 0, 1, so w is 1 and the full version with its
        // divide must agree with the 3x4 one.
        EXPECT_TRUE(VectorNear(trs.MultiplyPoint(point), expected, tolerance));
        // A direction is scaled and rotated but not moved, hence no Position in the expected
        // value.
        EXPECT_TRUE(
            VectorNear(trs.MultiplyVector(point), rotation * Vector3::Scale(pose.Scale, point), tolerance));
        EXPECT_TRUE(VectorNear(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(point)), point, 1e-3f));
        // The same as the three one-step matrices, applied right to left.
        Matrix4x4 composed =
            Matrix4x4::Translate(pose.Position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(pose.Scale);
        EXPECT_TRUE(MatrixNear(trs, composed, 1e-4f));
    }
}

TEST(Matrix4x4Test, ProductAppliesTheRightHandSideFirst) {
    Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    Matrix4x4 b = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(45, 0, 10), {1, 3, 1});
    Vector3 point(1, 1, 1);
    EXPECT_TRUE(VectorNear((a * b).MultiplyPoint3x4(point), a.MultiplyPoint3x4(b.MultiplyPoint3x4(point))));
    // Shows that the order matters for this pair. If a and b commuted, the check above would pass
    // with either order.
    EXPECT_FALSE(MatrixNear(a * b, b * a, 1e-3f));
}

TEST(Matrix4x4Test, StorageIsColumnMajorWithThePositionInTheLastColumn) {
    // A pure translation has three distinct numbers off the diagonal, so a mix-up of rows and
    // columns would put them in the wrong place.
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    EXPECT_FLOAT_EQ(m.m03, 1);
    EXPECT_FLOAT_EQ(m(1, 3), 2);
    EXPECT_FLOAT_EQ(m[14], 3);  // row 2 + 4 * column 3
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 1));
    EXPECT_EQ(m.GetPosition(), Vector3(1, 2, 3));
    std::array<float, 16> elements = m.ToArray();
    EXPECT_FLOAT_EQ(elements[12], 1);
    EXPECT_FLOAT_EQ(elements[13], 2);
    EXPECT_EQ(Matrix4x4::FromArray(elements), m);
    // Row 4 is one past the end, and so is element 16 in the next line. Both accessors check their
    // range and throw.
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m[16], std::out_of_range);
}

TEST(Matrix4x4Test, TransposeOfARotationIsItsInverse) {
    Quaternion q = Quaternion::Euler(20, -75, 130);
    EXPECT_TRUE(MatrixNear(Matrix4x4::Rotate(q).Transpose(), Matrix4x4::Rotate(q.Inverse()), 1e-5f));
    // The uneven scale makes this matrix no pure rotation, so its transpose is not its inverse and
    // just the swap of elements is tested.
    Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, q, {1, 2, 3});
    EXPECT_EQ(Matrix4x4::Transpose(trs).Transpose(), trs);
    EXPECT_FLOAT_EQ(trs.Transpose().m30, trs.m03);
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
    // Flattening y makes the determinant 0, so there is nothing to divide by and the result is the
    // zero matrix.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero);
    EXPECT_EQ(Matrix4x4::Zero.Inverse(), Matrix4x4::Zero);
}

TEST(Matrix4x4Test, DefaultIsTheIdentity) {
    EXPECT_EQ(Matrix4x4(), Matrix4x4::Identity);
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumOntoTheUnitCube) {
    // 90 degrees vertically, twice as wide as high; view space looks down -z.
    Matrix4x4 projection = Matrix4x4::Perspective(90, 2, 1, 100);
    struct Case {
        Vector3 ViewPoint, Expected;
    };
    // In the last case w is 10, so x is -20 / 2 / 10 = -1 and y is -10 / 10 = -1. Depth is not
    // linear: (1010 - 200) / 99 / 10 is about 0.818 although the point is near the front.
    const std::vector<Case> cases = {
        {{0, 0, -1}, {0, 0, -1}},   // centre of the near plane
        {{0, 0, -100}, {0, 0, 1}},  // centre of the far plane
        {{0, 1, -1}, {0, 1, -1}},   // top edge: tan(45) * distance
        {{2, 0, -1}, {1, 0, -1}},   // right edge: aspect * tan(45) * distance
        {{-20, -10, -10}, {-1, -1, 0.8181818f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ViewPoint);
        EXPECT_TRUE(VectorNear(projection.MultiplyPoint(c.ViewPoint), c.Expected, 1e-4f));
    }
    // w is the distance in front of the camera.
    EXPECT_FLOAT_EQ((projection * Vector4(0, 0, -5, 1)).w, 5);
}

}  // namespace
}  // namespace engine
