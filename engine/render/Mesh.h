#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine::render {

struct MeshVertex {
    Vector3 Position;
    Vector3 Normal;
};

// A triangle mesh for drawing: three vertices a triangle, each with its face's normal, so
// that flat shading needs no index buffer. Id tells meshes apart for the GPU's copies.
struct Mesh {
    std::vector<MeshVertex> Vertices;
    std::uint64_t Id = 0;

    // A new, unused Id; every builder below takes one.
    static std::uint64_t NextId();

    // The unit shapes, centred on the origin, that a model matrix scales into place.
    static Mesh Box(Vector3 center, Vector3 size);
    static Mesh Sphere(Vector3 center, float radius, int segments = 16);
    // Along local y; Height is the full length, caps included.
    static Mesh Cylinder(Vector3 center, float radius, float height, int segments = 16);
    // Along local x, y or z (axis 0, 1, 2); a height below the diameter gives a sphere.
    static Mesh Capsule(Vector3 center, float radius, float height, int axis, int segments = 16);
    // Triangles of three indices each; triangles with an index out of range are left out.
    static Mesh Triangles(const std::vector<Vector3>& points, const std::vector<int>& indices);
    // The convex hull of the points. Above MAX_HULL_POINTS points, their bounding box.
    static constexpr std::size_t MAX_HULL_POINTS = 64;
    static Mesh ConvexHull(const std::vector<Vector3>& points);

    void AddTriangle(Vector3 a, Vector3 b, Vector3 c);
};

}  // namespace engine::render
