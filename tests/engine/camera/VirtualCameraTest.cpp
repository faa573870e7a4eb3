/*
 * Checks how virtual cameras steer the main camera. The enabled virtual camera with the highest
 * priority is live, and the newest enabled one wins a tie. Each frame the main camera takes over
 * the live camera's pose, with noise added if that camera has any. So most cases change a setting,
 * step a frame and compare the main camera's position and rotation.
 */
#include "CameraFixture.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"

namespace engine::test {
namespace {

// A main camera and a few virtual cameras at distinct poses.
class VirtualCameraTest : public CameraFixture {
protected:
    VirtualCameraTest() : Main(MakeCamera("Main")) {}

    VirtualCamera& MakeVirtual(const std::string& name, int priority, Vector3 position,
                               Quaternion rotation = Quaternion::Identity) {
        auto& object = GameObject::Create(name);
        object.GetTransform().SetPositionAndRotation(position, rotation);
        // The component is enabled here, before its priority is set, so the order of calls to
        // MakeVirtual decides ties.
        auto& camera = object.AddComponent<VirtualCamera>();
        camera.Priority = priority;
        return camera;
    }
    Vector3 MainPosition() const { return Main.GetTransform().Position(); }
    Quaternion MainRotation() const { return Main.GetTransform().Rotation(); }

    // The camera belongs to its game object in the engine; this only refers to it.
    Camera& Main;
};

TEST_F(VirtualCameraTest, HighestPriorityDrivesTheMainCamera) {
    VirtualCamera& low = MakeVirtual("Low", 10, {1, 0, 0});
    VirtualCamera& high = MakeVirtual("High", 20, {2, 0, 0}, Quaternion::Euler(0, 90, 0));
    Frame();
    EXPECT_EQ(CameraBrain::Current().LiveCamera(), &high);
    EXPECT_TRUE(high.IsLive());
    EXPECT_EQ(MainPosition(), Vector3(2, 0, 0));
    EXPECT_EQ(MainRotation(), Quaternion::Euler(0, 90, 0));

    // Below the other camera's 10, so the lead changes without anything being enabled or disabled.
    high.Priority = 5;
    Frame();
    EXPECT_TRUE(low.IsLive());
    EXPECT_EQ(MainPosition(), Vector3(1, 0, 0));

    low.GetGameObject().SetActive(false);
    Frame();
    EXPECT_TRUE(high.IsLive());
    EXPECT_EQ(MainPosition(), Vector3(2, 0, 0));
}

TEST_F(VirtualCameraTest, NewestEnabledWinsATie) {
    VirtualCamera& first = MakeVirtual("First", 10, {1, 0, 0});
    VirtualCamera& second = MakeVirtual("Second", 10, {2, 0, 0});
    // No frame has run since the cameras were made: who is live is known at once, and only the
    // main camera's pose waits for a frame.
    EXPECT_TRUE(second.IsLive());

    first.SetEnabled(false);
    // Enabling again counts as newer, so the first camera now wins the tie at 10.
    first.SetEnabled(true);
    EXPECT_TRUE(first.IsLive());
    Frame();
    EXPECT_EQ(MainPosition(), Vector3(1, 0, 0));

    // A change of priority alone does not make a camera newer.
    second.Priority = 11;
    second.Priority = 10;
    EXPECT_TRUE(first.IsLive());
}

TEST_F(VirtualCameraTest, WithoutALiveCameraTheMainCameraStaysPut) {
    VirtualCamera& only = MakeVirtual("Only", 10, {4, 5, 6});
    Frame();
    only.GetGameObject().SetActive(false);
    // Moved by hand after the last virtual camera went, so a leftover write of (4, 5, 6) would
    // show.
    Main.GetTransform().SetPosition({9, 9, 9});
    Frame();
    EXPECT_EQ(CameraBrain::Current().LiveCamera(), nullptr);
    EXPECT_EQ(MainPosition(), Vector3(9, 9, 9));
}

TEST_F(VirtualCameraTest, FollowsItsTargetAndStaysWhereItWasWhenReleased) {
    auto& target = GameObject::Create("Shell").GetTransform();
    auto& focus = GameObject::Create("Focus").GetTransform();
    focus.SetPosition({0, 0, 100});
    VirtualCamera& camera = MakeVirtual("Chase", 10, Vector3::Zero);
    camera.Follow = &target;
    // Target (10, 0, 0) plus this offset gives the position (10, 2, -5).
    camera.FollowOffset = {0, 2, -5};
    camera.LookAt = &focus;

    target.SetPosition({10, 0, 0});
    Frame();
    EXPECT_EQ(camera.GetTransform().Position(), Vector3(10, 2, -5));
    EXPECT_EQ(MainPosition(), Vector3(10, 2, -5));
    // The view direction is focus minus camera: (0 - 10, 0 - 2, 100 + 5).
    EXPECT_EQ(MainRotation(), Quaternion::LookRotation(Vector3(-10, -2, 105)));

    camera.Follow = nullptr;
    // Moved far away after the release, so a camera that still followed would be seen to jump.
    target.SetPosition({50, 0, 0});
    Frame();
    EXPECT_EQ(MainPosition(), Vector3(10, 2, -5));
}

TEST_F(VirtualCameraTest, DestroyedTargetIsLetGo) {
    auto& target = GameObject::Create("Target");
    target.GetTransform().SetPosition({3, 0, 0});
    VirtualCamera& camera = MakeVirtual("Chase", 10, Vector3::Zero);
    camera.Follow = &target.GetTransform();
    Frame();
    Destroy(target);
    // Steps past the destruction and one frame more, to show that the last followed position
    // holds.
    Frame();
    Frame();
    EXPECT_EQ(MainPosition(), Vector3(3, 0, 0));
}

// Noise on top of the live camera's pose.
class CameraNoiseTest : public VirtualCameraTest {
protected:
    // The noise sits on the live virtual camera's object, not on the main camera. Its amplitudes
    // are set here, so each case changes only a gain, the time scale or the seed.
    CameraNoiseTest()
        : Live(MakeVirtual("Live", 10, {1, 2, 3}, Quaternion::Euler(0, 30, 0))),
          Noise(Live.GetGameObject().AddComponent<CameraNoise>()) {
        Noise.PositionAmplitude = {0.5f, 0.5f, 0.5f};
        Noise.RotationAmplitude = {2, 2, 2};
        Noise.Frequency = 3;
    }
    // How far the main camera is from the live camera's own pose.
    float PositionShake() const { return (MainPosition() - Live.GetTransform().Position()).Magnitude(); }
    float RotationShake() const { return Quaternion::Angle(MainRotation(), Live.GetTransform().Rotation()); }

    // Must stay declared before Noise: members are initialised in this order, and Noise is built
    // from Live.
    VirtualCamera& Live;
    CameraNoise& Noise;
};

TEST_F(CameraNoiseTest, ShakesWithinTheAmplitudesWhileTheGainsAreOn) {
    float maxShake = 0;
    Vector3 previous = MainPosition();
    int moves = 0;
    for (int i = 0; i < 50; ++i) {
        Frame();
        maxShake = std::max(maxShake, PositionShake());
        // The offset is bounded along the camera's own axes, so it is turned back from world axes
        // first. With the camera turned by 30 degrees, the world x could reach 0.5 * (0.866 + 0.5)
        // = 0.68 without breaking the limit. The small extra allows for rounding.
        EXPECT_LE(
            Mathf::Abs(Live.GetTransform().InverseTransformDirection(MainPosition() - Vector3(1, 2, 3)).x),
            0.5f + 1e-4f);
        if (!(MainPosition() == previous)) ++moves;
        previous = MainPosition();
    }
    EXPECT_GT(maxShake, 0.05f);
    // Nearly every one of the 50 frames must move the camera, so a single jump is not enough.
    EXPECT_GT(moves, 45);
}

TEST_F(CameraNoiseTest, AmplitudeGainZeroStillsTheCamera) {
    Noise.AmplitudeGain = 0;
    for (int i = 0; i < 10; ++i) {
        Frame();
        // Exact equality: a gain of zero must add nothing at all, not just very little.
        EXPECT_EQ(MainPosition(), Vector3(1, 2, 3));
        EXPECT_EQ(RotationShake(), 0.0f);
    }
}

TEST_F(CameraNoiseTest, FrequencyGainZeroFreezesTheWobble) {
    Frames(5);
    Noise.FrequencyGain = 0;
    // Lets the main camera take the pose under the new gain before it is recorded.
    Frame();
    Vector3 frozenPosition = MainPosition();
    Quaternion frozenRotation = MainRotation();
    for (int i = 0; i < 10; ++i) {
        Frame();
        // The wobble stops where it had got to; it does not fall back to the camera's own pose, as
        // it does with a zero amplitude gain.
        EXPECT_EQ(MainPosition(), frozenPosition);
        EXPECT_EQ(MainRotation(), frozenRotation);
    }
}

// The wobble does not run on while the game is paused.
TEST_F(CameraNoiseTest, TimeScaleZeroFreezesTheWobble) {
    // Runs the noise for a while first, so it is held at a point along its course rather than at
    // its start.
    Frames(5);
    Engine->GetTime().SetTimeScale(0);
    Frame();
    Vector3 frozen = MainPosition();
    Frames(5);
    EXPECT_EQ(MainPosition(), frozen);
}

TEST_F(CameraNoiseTest, TheSameSeedGivesTheSameShakeAndAnotherSeedAnother) {
    // Neither object has a virtual camera. This case runs no frames and drives the noise directly
    // through Advance.
    auto& twin = GameObject::Create("Twin").AddComponent<CameraNoise>();
    auto& other = GameObject::Create("Other").AddComponent<CameraNoise>();
    for (CameraNoise* noise : {&twin, &other}) {
        // Only position offsets are compared, so the rotation amplitude is left alone. The twin
        // keeps the default seed, as the fixture's noise does.
        noise->PositionAmplitude = Noise.PositionAmplitude;
        noise->Frequency = Noise.Frequency;
    }
    other.Seed = 7;
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        // All get the same time step, so the seed is the only thing that can set them apart.
        for (CameraNoise* noise : {&Noise, &twin, &other}) noise->Advance(0.02f);
        EXPECT_EQ(Noise.PositionOffset(), twin.PositionOffset());
        // One differing step is enough, since two seeds may happen to meet at some moment.
        differs = differs || !(Noise.PositionOffset() == other.PositionOffset());
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace engine::test
