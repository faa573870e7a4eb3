#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::test {

// Within tolerance of each other, component by component.
inline ::testing::AssertionResult VectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Euler angles that name the same angles up to whole turns, each within toleranceDegrees.
inline ::testing::AssertionResult AnglesNear(Vector3 actual, Vector3 expected,
                                             float toleranceDegrees = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(std::remainder(actual[i] - expected[i], 360.0f)) > toleranceDegrees)
            return ::testing::AssertionFailure() << "angles " << actual << " are not " << expected;
    }
    return ::testing::AssertionSuccess();
}

// Whether a and b turn every direction the same way (q and -q alike), judged by where they
// send the three axes.
inline ::testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float toleranceDegrees = 1e-2f) {
    for (Vector3 axis : {Vector3::Right, Vector3::Up, Vector3::Forward}) {
        float chord = (a * axis - b * axis).Magnitude();
        if (chord > toleranceDegrees * 3.14159265f / 180.0f)
            return ::testing::AssertionFailure()
                   << a << " and " << b << " send " << axis << " to " << a * axis << " and " << b * axis;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::test
