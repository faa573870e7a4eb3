#pragma once

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A perspective camera looking along its transform's forward direction (+z), drawing into a
// rectangle of the screen (Screen.h).
//
// Coordinates:
//  - viewport: (0, 0) at the bottom left of the camera's rectangle, (1, 1) at the top right;
//  - screen: pixels, (0, 0) at the bottom left of the screen;
//  - the z of a viewport or screen point is the distance in world units from the camera,
//    along its forward direction.
// A point behind the camera projects through the eye: its z is negative and its x and y are
// mirrored about the centre of the rectangle. A point on the camera's plane (z = 0) is
// projected as if it lay a hair in front, so it lands far off the rectangle instead of at
// infinity.
class Camera : public Component {
public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // Vertical angle in degrees.
    float FieldOfView = 60.0f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    // The part of the screen the camera draws into, in screen fractions.
    Rect ViewportRect{0.0f, 0.0f, 1.0f, 1.0f};

    // The camera set by SetMain while it is active and enabled; otherwise the first enabled
    // camera, in the order they were enabled, whose object is tagged "MainCamera". None when
    // there is no such camera or no engine.
    static Camera* Main();
    // nullptr returns to the tag rule.
    static void SetMain(Camera* camera);

    // ViewportRect on the current screen, in pixels.
    Rect PixelRect() const;
    // Width over height of PixelRect; 1 for an empty rectangle.
    float Aspect() const;

    // World to the view space the projection expects: right-handed, looking down -z.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The screen point of worldPoint; a point behind the camera or on its plane is first moved
    // along the camera's forward to 0.01 of its depth in front, sideways offset unchanged, so
    // its projection lands far off screen on the side where it is.
    Vector2 WorldToScreenPointProjected(Vector3 worldPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
    // From the near plane through the point (its z is ignored), away from the camera.
    Ray ViewportPointToRay(Vector3 viewportPoint) const;
    Ray ScreenPointToRay(Vector3 screenPoint) const;

    void Serialize(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
