#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class ImageEffect;
}

namespace engine::render {

struct Mesh;

struct MeshInstance {
    const Mesh* Shape = nullptr;
    Matrix4x4 Model;
    Color Tint;
};

// A camera-facing square of Size world units.
struct ParticleQuad {
    Vector3 Position;
    float Size = 0.0f;
    Color Tint;
};

struct WorldLabelItem {
    std::string Text;
    Vector2 ScreenPoint;
    float PixelSize = 0.0f;
    Color Tint;
    ui::TextAlignment Alignment = ui::TextAlignment::Center;
};

// A further camera's view of the same world (a map, say), drawn after the main camera's
// picture and its effect, into its own rectangle.
struct InsetView {
    Matrix4x4 View;
    Matrix4x4 Projection;
    Rect Viewport;  // pixels, origin bottom left
};

// What the world looks like this frame, read from the scenes: everything the renderer needs
// and nothing that outlives the frame (the pointers are valid until the next frame step).
struct WorldFrame {
    bool HasCamera = false;
    Matrix4x4 View;  // world to the camera's right-handed view space
    Matrix4x4 Projection;
    Rect Viewport;  // pixels, origin bottom left
    Vector3 CameraRight, CameraUp;

    // The direction the light travels in, and its colour times its intensity.
    Vector3 LightDirection{0.3f, -0.8f, 0.5f};
    Color LightColor = Color::White;

    std::vector<MeshInstance> Meshes;
    std::vector<ParticleQuad> Particles;
    std::vector<WorldLabelItem> Labels;
    // The main camera's enabled image effect, if any.
    const ImageEffect* Effect = nullptr;
    // Every other enabled camera, in the order the scenes hold them; only with a main camera.
    std::vector<InsetView> Insets;

    void Clear();
};

}  // namespace engine::render
