#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine::render {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Mesh };

// How an object looks in the world: one shape in its local space, drawn in one colour and lit
// by the scene's light. An object without one is drawn from its solid colliders instead.
class MeshShape final : public Component {
public:
    ShapeKind Shape = ShapeKind::Box;
    Vector3 Center;
    // Box: the size. Sphere: x is the diameter. Capsule and cylinder: x is the diameter and y
    // the full height, along local y.
    Vector3 Size = Vector3::One;
    engine::Color Color{0.7f, 0.7f, 0.7f, 1.0f};
    // Mesh: triangles of three indices into Vertices; without triangles, their convex hull.
    std::vector<Vector3> Vertices;
    std::vector<int> Triangles;

    void Serialize(Fields& fields) override;
};

}  // namespace engine::render
