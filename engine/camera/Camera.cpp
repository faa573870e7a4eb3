/*
 * Converts points between world, viewport and screen space and finds the main camera. World points
 * pass through the view and projection matrices to viewport coordinates, then through PixelRect to
 * pixels. The way back is worked out from the field of view and the depth in z, without inverting
 * a matrix. Both directions use Aspect, so they follow the current screen size. Enabling and
 * disabling keep the engine's CameraList up to date, which Main searches.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Screen.h"
#include "engine/camera/internal/CameraList.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Keeps points on the camera's plane finite; the sign says which side they count as.
constexpr float MIN_DEPTH = 1e-7f;

// Exactly zero counts as in front: 0 becomes 1e-7, while -1e-9 becomes -1e-7.
float SafeDepth(float depth) {
    if (std::abs(depth) >= MIN_DEPTH) return depth;
    return depth < 0.0f ? -MIN_DEPTH : MIN_DEPTH;
}

bool Usable(const Camera& camera) {
    return camera.IsActiveAndEnabled() && !camera.IsDestroying();
}

}  // namespace

Camera* Camera::Main() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* list = Engine::Current().FindSystem<internal::CameraList>();
    if (!list) return nullptr;
    // A chosen camera that is not usable is passed over without clearing the choice here, and the
    // search goes on by tag.
    if (Camera* chosen = list->ChosenMain.Get(); chosen && Usable(*chosen)) return chosen;
    for (const auto& entry : list->Enabled()) {
        Camera* camera = entry.Get();
        if (camera && Usable(*camera) && camera->GetGameObject().CompareTag(MAIN_CAMERA_TAG)) return camera;
    }
    return nullptr;
}

void Camera::SetMain(Camera* camera) {
    Engine::Current().System<internal::CameraList>().ChosenMain.Reset(camera);
}

Rect Camera::PixelRect() const {
    const Screen& screen = GetGameObject().GetEngine().System<Screen>();
    auto width = static_cast<float>(screen.Width());
    auto height = static_cast<float>(screen.Height());
    return {ViewportRect.x * width, ViewportRect.y * height, ViewportRect.width * width,
            ViewportRect.height * height};
}

float Camera::Aspect() const {
    Rect pixels = PixelRect();
    // With no area the ratio would be 0 or a division by zero, and the projection matrix and the
    // viewport conversions are built on it.
    if (pixels.width == 0.0f || pixels.height == 0.0f) return 1.0f;
    return pixels.width / pixels.height;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& transform = GetTransform();
    // Scale is ignored: a camera's view does not stretch with its object. The inverse of a turn
    // and a move is the reverse turn after the reverse move; the view looks down -z.
    Matrix4x4 view = Matrix4x4::Rotate(transform.Rotation().Inverse());
    // The move is turned into the camera's axes because the matrix applies its rotation first and
    // adds this column afterwards.
    const Vector3 origin = view.MultiplyVector(-transform.Position());
    view.m03 = origin.x;
    view.m13 = origin.y;
    view.m23 = origin.z;
    // Flips the whole z row, translation included, so it must follow the lines that fill in the
    // origin. For an unturned camera at (0, 0, -10), the world's origin gets z 10 and then -10,
    // which is in front when looking down -z.
    for (int column = 0; column < 4; ++column) view(2, column) = -view(2, column);
    return view;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(FieldOfView, Aspect(), NearClipPlane, FarClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    Vector4 clip = ProjectionMatrix() *
                   (WorldToCameraMatrix() * Vector4(worldPoint.x, worldPoint.y, worldPoint.z, 1.0f));
    // For a perspective projection w is the distance in front of the camera.
    float depth = SafeDepth(clip.w);
    // Maps -1 to 1 onto 0 to 1, so the centre lands on 0.5. The z is the unadjusted w: a point on
    // the camera's plane still reports depth 0, although the division used the substitute.
    return {(clip.x / depth + 1.0f) * 0.5f, (clip.y / depth + 1.0f) * 0.5f, clip.w};
}

Vector2 Camera::WorldToScreenPointProjected(Vector3 worldPoint) const {
    const Transform& view = GetTransform();
    const Vector3 forward = view.Forward();
    const float depth = Vector3::Dot(forward, worldPoint - view.Position());
    // At depth -10 the point moves 10.1 along forward and ends 0.1 in front. At exactly 0 the
    // shift is 0 too, and SafeDepth keeps the later division finite.
    if (depth <= 0) worldPoint = worldPoint + forward * (-1.01f * depth);
    const Vector3 screen = WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
    float depth = viewportPoint.z;
    // Half the height of what the camera sees at this depth. With a 60 degree field at depth 10 it
    // is tan(30°) * 10, about 5.77, so viewport y 1 lies 5.77 above the axis and y 0.5 on it. At
    // depth 0 every viewport point falls on the camera's position.
    float halfHeight = std::tan(FieldOfView * Mathf::Deg2Rad * 0.5f) * depth;
    float halfWidth = halfHeight * Aspect();
    Vector3 local{(viewportPoint.x * 2.0f - 1.0f) * halfWidth, (viewportPoint.y * 2.0f - 1.0f) * halfHeight,
                  depth};
    const Transform& transform = GetTransform();
    // Only rotation and position are applied, to match WorldToCameraMatrix, which leaves scale
    // out.
    return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewportPoint) const {
    Rect pixels = PixelRect();
    return {pixels.x + viewportPoint.x * pixels.width, pixels.y + viewportPoint.y * pixels.height,
            viewportPoint.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screenPoint) const {
    Rect pixels = PixelRect();
    // A rectangle without width or height has no position to give, so that coordinate is 0 instead
    // of a division by zero.
    float x = pixels.width == 0.0f ? 0.0f : (screenPoint.x - pixels.x) / pixels.width;
    float y = pixels.height == 0.0f ? 0.0f : (screenPoint.y - pixels.y) / pixels.height;
    return {x, y, screenPoint.z};
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
    // The direction runs from the camera's position to this point, so NearClipPlane must not be 0:
    // the two would coincide and leave no direction.
    Vector3 onNear = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, NearClipPlane});
    return Ray(onNear, onNear - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

void Camera::Serialize(Fields& fields) {
    fields.Field("FieldOfView", FieldOfView);
    fields.Field("NearClipPlane", NearClipPlane);
    fields.Field("FarClipPlane", FarClipPlane);
    // Rect is not a field type of its own: its four numbers go as two vectors.
    Vector2 position = ViewportRect.Position();
    Vector2 size = ViewportRect.Size();
    fields.Field("ViewportPosition", position);
    fields.Field("ViewportSize", size);
    // Fields works on the two local vectors, so values it puts into them reach the rectangle only
    // through this assignment.
    ViewportRect = Rect(position, size);
}

void Camera::OnEnable() {
    GetGameObject().GetEngine().System<internal::CameraList>().Add(*this);
}

void Camera::OnDisable() {
    // FindSystem can return null, unlike the System call in OnEnable; without a list there is
    // nothing to remove the camera from.
    if (auto* list = GetGameObject().GetEngine().FindSystem<internal::CameraList>()) list->Remove(*this);
}

}  // namespace engine
