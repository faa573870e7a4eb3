/*
 * Gives the camera cases their common ground: an engine with the camera components registered, a
 * way to place cameras, and a vector comparison that reports both values. MakeCamera builds an
 * object with its camera, and GetScreen reaches the screen that sets the pixel size.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/RegisterCamera.h"
#include "engine/camera/Screen.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::test {

// An engine on a virtual clock with the camera test resources and the default screen.
class CameraFixture : public EngineFixture {
protected:
    CameraFixture()
        : EngineFixture({.Resources = "tests/engine/camera/data/resources", .Tag = "engine-camera"}) {
        RegisterCamera(Engine->GetRegistry());
    }

    Camera& MakeCamera(const std::string& name, bool tagMain = true, Vector3 position = Vector3::Zero,
                       Quaternion rotation = Quaternion::Identity) {
        auto& object = GameObject::Create(name);
        // Tag and pose are set before the camera is added, so the component starts out with both.
        if (tagMain) object.SetTag(Camera::MAIN_CAMERA_TAG);
        object.GetTransform().SetPositionAndRotation(position, rotation);
        return object.AddComponent<Camera>();
    }

    Screen& GetScreen() { return Engine->System<Screen>(); }
};

// Component-wise closeness, with a tolerance fit for pixel coordinates.
inline ::testing::AssertionResult Near(Vector3 expected, Vector3 actual, float tolerance = 1e-2f) {
    // A NaN makes these comparisons false, so it is reported as a failure.
    if (std::abs(expected.x - actual.x) <= tolerance && std::abs(expected.y - actual.y) <= tolerance &&
        std::abs(expected.z - actual.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << expected.ToString() << ", got " << actual.ToString();
}

}  // namespace engine::test
