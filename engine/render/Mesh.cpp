#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::render {
namespace {

Mesh Fresh() {
    Mesh mesh;
    mesh.Id = Mesh::NextId();
    return mesh;
}

// A point on the unit sphere at latitude index `ring` of `rings` and longitude `segment`.
Vector3 SpherePoint(int ring, int rings, int segment, int segments) {
    const float theta = Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
    const float phi = 2.0f * Mathf::PI * static_cast<float>(segment) / static_cast<float>(segments);
    return Vector3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
}

void AddQuad(Mesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    mesh.AddTriangle(a, b, c);
    mesh.AddTriangle(a, c, d);
}

// Turns every triangle of a closed round shape to face away from its axis (the segment a-b),
// whatever order its corners were built in.
void OrientOutward(Mesh& mesh, Vector3 a, Vector3 b) {
    const Vector3 axis = b - a;
    const float length2 = axis.SqrMagnitude();
    for (std::size_t i = 0; i + 2 < mesh.Vertices.size(); i += 3) {
        const Vector3 mid =
            (mesh.Vertices[i].Position + mesh.Vertices[i + 1].Position + mesh.Vertices[i + 2].Position) /
            3.0f;
        const float t = length2 > 0 ? std::clamp(Vector3::Dot(mid - a, axis) / length2, 0.0f, 1.0f) : 0.0f;
        if (Vector3::Dot(mesh.Vertices[i].Normal, mid - (a + axis * t)) >= 0) continue;
        std::swap(mesh.Vertices[i + 1], mesh.Vertices[i + 2]);
        for (int k = 0; k < 3; ++k) mesh.Vertices[i + k].Normal = -mesh.Vertices[i + k].Normal;
    }
}

}  // namespace

std::uint64_t Mesh::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void Mesh::AddTriangle(Vector3 a, Vector3 b, Vector3 c) {
    Vector3 normal = Vector3::Cross(b - a, c - a);
    const float length = normal.Magnitude();
    // A degenerate triangle draws nothing and would only give a bad normal.
    if (!(length > 1e-12f)) return;
    normal = normal / length;
    Vertices.push_back({a, normal});
    Vertices.push_back({b, normal});
    Vertices.push_back({c, normal});
}

Mesh Mesh::Box(Vector3 center, Vector3 size) {
    Mesh mesh = Fresh();
    const Vector3 h = size * 0.5f;
    auto p = [&](float x, float y, float z) { return center + Vector3(x * h.x, y * h.y, z * h.z); };
    AddQuad(mesh, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1));      // +z
    AddQuad(mesh, p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1));  // -z
    AddQuad(mesh, p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1));      // +x
    AddQuad(mesh, p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1));  // -x
    AddQuad(mesh, p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1));      // +y
    AddQuad(mesh, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1));  // -y
    return mesh;
}

Mesh Mesh::Sphere(Vector3 center, float radius, int segments) {
    return Capsule(center, radius, 0.0f, 1, segments);
}

Mesh Mesh::Cylinder(Vector3 center, float radius, float height, int segments) {
    Mesh mesh = Fresh();
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    const Vector3 top = center + Vector3(0, half, 0), bottom = center - Vector3(0, half, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector3 r0(radius * std::cos(a0), 0, radius * std::sin(a0));
        const Vector3 r1(radius * std::cos(a1), 0, radius * std::sin(a1));
        AddQuad(mesh, bottom + r1, bottom + r0, top + r0, top + r1);
        mesh.AddTriangle(top, top + r1, top + r0);
        mesh.AddTriangle(bottom, bottom + r0, bottom + r1);
    }
    // The caps' triangles have the axis end as a corner: measured from the whole axis they
    // would look inward, so each cap is judged from the centre instead.
    OrientOutward(mesh, center, center);
    return mesh;
}

Mesh Mesh::Capsule(Vector3 center, float radius, float height, int axis, int segments) {
    Mesh mesh = Fresh();
    segments = std::max(segments, 4);
    const int rings = std::max(segments / 2, 2) & ~1;  // even: the equator splits the halves
    const float stretch = std::max(height * 0.5f - radius, 0.0f);
    // Built along y, then the axes turned so that y becomes the capsule's axis.
    auto place = [&](Vector3 unit, int ring) {
        Vector3 local = unit * radius;
        local.y += ring <= rings / 2 ? stretch : -stretch;
        if (axis == 0) local = Vector3(local.y, local.z, local.x);
        if (axis == 2) local = Vector3(local.z, local.x, local.y);
        return center + local;
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int s = 0; s < segments; ++s) {
            const Vector3 a = place(SpherePoint(ring, rings, s, segments), ring);
            const Vector3 b = place(SpherePoint(ring, rings, s + 1, segments), ring);
            const Vector3 c = place(SpherePoint(ring + 1, rings, s + 1, segments), ring + 1);
            const Vector3 d = place(SpherePoint(ring + 1, rings, s, segments), ring + 1);
            AddQuad(mesh, a, b, c, d);
            if (ring == rings / 2 - 1 && stretch > 0.0f) {
                // The straight middle between the two caps.
                const Vector3 e = place(SpherePoint(ring + 1, rings, s + 1, segments), ring + 2);
                const Vector3 f = place(SpherePoint(ring + 1, rings, s, segments), ring + 2);
                AddQuad(mesh, d, c, e, f);
            }
        }
    Vector3 axisVector = Vector3::Zero;
    (axis == 0 ? axisVector.x : axis == 2 ? axisVector.z : axisVector.y) = stretch;
    OrientOutward(mesh, center - axisVector, center + axisVector);
    return mesh;
}

Mesh Mesh::Triangles(const std::vector<Vector3>& points, const std::vector<int>& indices) {
    Mesh mesh = Fresh();
    const int count = static_cast<int>(points.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        mesh.AddTriangle(points[a], points[b], points[c]);
    }
    return mesh;
}

Mesh Mesh::ConvexHull(const std::vector<Vector3>& points) {
    if (points.empty()) return Fresh();
    if (points.size() > MAX_HULL_POINTS) {
        Vector3 low = points[0], high = points[0];
        for (const Vector3& p : points) {
            low = Vector3::Min(low, p);
            high = Vector3::Max(high, p);
        }
        return Box((low + high) * 0.5f, high - low);
    }
    // Few points: every triple with all points on its inner side is a face. Coplanar points
    // on a face would give overlapping triangles, which draw the same.
    Mesh mesh = Fresh();
    const std::size_t n = points.size();
    Vector3 centroid = Vector3::Zero;
    for (const Vector3& p : points) centroid += p;
    centroid = centroid / static_cast<float>(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            for (std::size_t k = j + 1; k < n; ++k) {
                Vector3 a = points[i], b = points[j], c = points[k];
                Vector3 normal = Vector3::Cross(b - a, c - a);
                if (!(normal.SqrMagnitude() > 1e-12f)) continue;
                if (Vector3::Dot(normal, centroid - a) > 0) {
                    std::swap(b, c);
                    normal = -normal;
                }
                const float epsilon = 1e-5f * normal.Magnitude();
                bool face = true;
                for (std::size_t m = 0; m < n && face; ++m)
                    if (Vector3::Dot(normal, points[m] - a) > epsilon) face = false;
                if (face) mesh.AddTriangle(a, b, c);
            }
    return mesh;
}

}  // namespace engine::render
