/*
 * Checks the mapping between world, screen and viewport points against values worked out by hand.
 * Screen points are in pixels from the bottom left corner, with the depth along the camera's
 * forward direction as z. The default screen is 1080 by 1920, so its centre is (540, 960). The
 * cases go from a camera at the origin to a turned one, then to a partial viewport and another
 * screen size.
 */
#include <cmath>

#include "CameraFixture.h"
#include "engine/core/Transform.h"

namespace engine::test {
namespace {

using CameraProjectionTest = CameraFixture;

// Half the view height at depth 1. At depth 10 the top edge lies about 5.77 above the centre line.
const float TAN_HALF_FOV = std::tan(30.0f * Mathf::Deg2Rad);  // the default 60 degrees

TEST_F(CameraProjectionTest, WorldToScreenPointOfKnownPoints) {
    Camera& camera = MakeCamera("Main");
    // The field of view is vertical, so horizontal extents are the vertical ones times this
    // 0.5625.
    float aspect = 1080.0f / 1920.0f;
    struct Case {
        const char* Name;
        Vector3 World;
        Vector3 Screen;
    };
    // In "right half", x is half of the half width at depth 5, so the pixel is 540 + 270 = 810. In
    // "behind, up and right" the negative depth flips both signs: 540 - 270 = 270 and 960 - 480 =
    // 480.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, {540, 960, 10}},
        {"top edge", {0, 10 * TAN_HALF_FOV, 10}, {540, 1920, 10}},
        {"bottom edge", {0, -10 * TAN_HALF_FOV, 10}, {540, 0, 10}},
        {"right edge", {10 * TAN_HALF_FOV * aspect, 0, 10}, {1080, 960, 10}},
        {"left edge", {-10 * TAN_HALF_FOV * aspect, 0, 10}, {0, 960, 10}},
        {"top right corner", {5 * TAN_HALF_FOV * aspect, 5 * TAN_HALF_FOV, 5}, {1080, 1920, 5}},
        {"right half", {2.5f * TAN_HALF_FOV * aspect, 0, 5}, {810, 960, 5}},
        // Behind: z negative, x and y mirrored through the centre.
        {"behind, up and right", {2.5f * TAN_HALF_FOV * aspect, 2.5f * TAN_HALF_FOV, -5}, {270, 480, -5}},
        {"straight behind", {0, 0, -5}, {540, 960, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(Near(c.Screen, camera.WorldToScreenPoint(c.World)));
    }
}

TEST_F(CameraProjectionTest, PointOnTheCameraPlaneLandsFarOffScreenNotAtInfinity) {
    Camera& camera = MakeCamera("Main");
    // The depth is 0 here, so a plain perspective division would give infinity.
    Vector3 screen = camera.WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(screen.x));
    EXPECT_GT(screen.x, 1e6f);
    EXPECT_FLOAT_EQ(screen.z, 0.0f);
    // At the eye itself the offset is 0 as well, and 0 / 0 would give NaN.
    Vector3 eye = camera.WorldToScreenPoint(Vector3::Zero);
    EXPECT_TRUE(std::isfinite(eye.x) && std::isfinite(eye.y));
}

// A turned and moved camera: right is right and up is up on screen, and depth is measured
// along the camera's forward direction.
TEST_F(CameraProjectionTest, FollowsTheCameraPose) {
    // All three angles are nonzero, so a mix-up in axis order or a lost roll shows in the checks
    // below.
    Quaternion rotation = Quaternion::Euler(20, 135, 10);
    Vector3 position{3, 4, -5};
    Camera& camera = MakeCamera("Main", true, position, rotation);
    Vector3 forward = rotation * Vector3::Forward;
    Vector3 right = rotation * Vector3::Right;
    Vector3 up = rotation * Vector3::Up;

    EXPECT_TRUE(Near({540, 960, 7}, camera.WorldToScreenPoint(position + forward * 7)));
    // A step along the camera's own right must change only the pixel x, even though the camera is
    // rolled.
    Vector3 rightOfCentre = camera.WorldToScreenPoint(position + forward * 7 + right);
    EXPECT_GT(rightOfCentre.x, 540);
    EXPECT_NEAR(rightOfCentre.y, 960, 1e-2);
    Vector3 aboveCentre = camera.WorldToScreenPoint(position + forward * 7 + up);
    EXPECT_GT(aboveCentre.y, 960);
    EXPECT_NEAR(aboveCentre.x, 540, 1e-2);
}

TEST_F(CameraProjectionTest, ScreenPointsRoundTripThroughTheWorldAndLieOnTheirRay) {
    Camera& camera = MakeCamera("Main", true, {1, 2, 3}, Quaternion::Euler(-15, 40, 0));
    struct Case {
        const char* Name;
        Vector3 Screen;
    };
    const Case cases[] = {
        {"centre", {540, 960, 10}}, {"bottom left", {0, 0, 10}},      {"top right", {1080, 1920, 10}},
        {"top left", {0, 1920, 3}}, {"bottom right", {1080, 0, 50}},  {"inside", {123, 1456, 0.5f}},
        {"behind", {200, 300, -8}}, {"off screen", {-500, 2500, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Vector3 world = camera.ScreenToWorldPoint(c.Screen);
        EXPECT_TRUE(Near(c.Screen, camera.WorldToScreenPoint(world), 0.05f));
        // A ray only runs ahead of the camera, so points behind it get the round trip check alone.
        if (c.Screen.z <= 0) continue;

        Ray ray = camera.ScreenPointToRay(c.Screen);
        EXPECT_NEAR(ray.Direction.Magnitude(), 1.0f, 1e-5f);
        // The ray starts on the near plane, not at the eye.
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.Origin).z, camera.NearClipPlane, 1e-4f);
        // The world point lies on the ray, ahead of its origin.
        Vector3 toWorld = world - ray.Origin;
        // Rules out a ray pointing the opposite way, which the cross product below would let
        // through.
        EXPECT_GT(Vector3::Dot(toWorld, ray.Direction), 0);
        // For unit vectors this magnitude is the sine of the angle between them, so near zero
        // means parallel.
        EXPECT_LT(Vector3::Cross(toWorld.Normalized(), ray.Direction).Magnitude(), 1e-4f);
    }
}

TEST_F(CameraProjectionTest, ViewportPointsMapOntoTheViewportRectangle) {
    Camera& camera = MakeCamera("Main");
    camera.ViewportRect = Rect(0.5f, 0.25f, 0.5f, 0.5f);
    // Half of 1080 is 540, a quarter of 1920 is 480, and half of 1920 is 960.
    EXPECT_EQ(camera.PixelRect(), Rect(540, 480, 540, 960));
    EXPECT_FLOAT_EQ(camera.Aspect(), 540.0f / 960.0f);
    // The centre of that rectangle: 540 + 270 and 480 + 480. Viewport coordinates run from 0 to 1
    // within the rectangle, not the whole screen, and depth passes through unchanged.
    EXPECT_TRUE(Near({810, 960, 10}, camera.WorldToScreenPoint({0, 0, 10})));
    EXPECT_TRUE(Near({0.5f, 0.5f, 10}, camera.WorldToViewportPoint({0, 0, 10}), 1e-5f));
    EXPECT_TRUE(Near({1, 1, 4}, camera.ScreenToViewportPoint({1080, 1440, 4}), 1e-5f));
    EXPECT_TRUE(Near({540, 480, 4}, camera.ViewportToScreenPoint({0, 0, 4})));
}

TEST_F(CameraProjectionTest, ScreenSizeSetsTheAspect) {
    Camera& camera = MakeCamera("Main");
    // Set after the camera was made: the aspect must follow the current screen.
    GetScreen().SetResolution(1920, 1080);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1920.0f / 1080.0f);
    // About 10.26 units at depth 10, which must land on the right edge, pixel 1920.
    float halfWidth = 10 * TAN_HALF_FOV * 1920.0f / 1080.0f;
    EXPECT_TRUE(Near({1920, 540, 10}, camera.WorldToScreenPoint({halfWidth, 0, 10})));
}

}  // namespace
}  // namespace engine::test
