#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/RegisterCamera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"

namespace engine::test {

// An engine on a virtual clock with the camera test resources and the default screen.
class CameraFixture : public ::testing::Test {
protected:
    CameraFixture() {
        _dataFolder = std::filesystem::temp_directory_path() /
                      ("engine-camera-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_dataFolder);
        EngineSettings settings;
        settings.FrameClock = &Clock;
        settings.DeviceClock = &WallClock;
        settings.ResourcesFolder =
            std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/camera/data/resources";
        settings.DataFolder = _dataFolder;
        Engine = std::make_unique<engine::Engine>(std::move(settings));
        RegisterCamera(Engine->GetRegistry());
    }
    ~CameraFixture() override {
        Engine.reset();
        std::filesystem::remove_all(_dataFolder);
    }

    void Frame(double seconds = 0.02) {
        Clock.Advance(seconds);
        Engine->RunFrame();
    }
    void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    Camera& MakeCamera(const std::string& name, bool tagMain = true, Vector3 position = Vector3::Zero,
                       Quaternion rotation = Quaternion::Identity) {
        auto& object = GameObject::Create(name);
        if (tagMain) object.SetTag(Camera::MAIN_CAMERA_TAG);
        object.GetTransform().SetPositionAndRotation(position, rotation);
        return object.AddComponent<Camera>();
    }

    Screen& GetScreen() { return Engine->System<Screen>(); }

    VirtualClock Clock;
    VirtualWallClock WallClock;
    std::unique_ptr<engine::Engine> Engine;

private:
    static inline int counter = 0;
    std::filesystem::path _dataFolder;
};

// Component-wise closeness, with a tolerance fit for pixel coordinates.
inline ::testing::AssertionResult Near(Vector3 expected, Vector3 actual, float tolerance = 1e-2f) {
    if (std::abs(expected.x - actual.x) <= tolerance && std::abs(expected.y - actual.y) <= tolerance &&
        std::abs(expected.z - actual.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << expected.ToString() << ", got " << actual.ToString();
}

}  // namespace engine::test
