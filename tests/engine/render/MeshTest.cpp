#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine::render::test {
namespace {

// Every triangle's normal points away from the shape's inside, as the light needs.
void ExpectOutward(const Mesh& mesh, const std::function<Vector3(Vector3)>& inside, const std::string& name) {
    ASSERT_FALSE(mesh.Vertices.empty()) << name;
    ASSERT_EQ(mesh.Vertices.size() % 3, 0u) << name;
    for (std::size_t i = 0; i < mesh.Vertices.size(); i += 3) {
        const Vector3 mid =
            (mesh.Vertices[i].Position + mesh.Vertices[i + 1].Position + mesh.Vertices[i + 2].Position) /
            3.0f;
        EXPECT_GT(Vector3::Dot(mesh.Vertices[i].Normal, mid - inside(mid)), 0.0f)
            << name << " triangle " << i / 3;
    }
}

TEST(MeshTest, ShapesFaceOutward) {
    const Vector3 c(1, 2, 3);
    auto centre = [&](Vector3) { return c; };
    ExpectOutward(Mesh::Box(c, Vector3(2, 4, 6)), centre, "box");
    ExpectOutward(Mesh::Sphere(c, 0.5f), centre, "sphere");
    ExpectOutward(Mesh::Cylinder(c, 0.5f, 3.0f), centre, "cylinder");
    // A capsule's inside is its axis segment, along x here.
    ExpectOutward(
        Mesh::Capsule(c, 0.5f, 4.0f, 0),
        [&](Vector3 p) { return Vector3(std::clamp(p.x, c.x - 1.5f, c.x + 1.5f), c.y, c.z); }, "capsule");
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.emplace_back(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
    corners.emplace_back(0.2f, 0.1f, 0.0f);  // inside: no face of its own
    ExpectOutward(
        Mesh::ConvexHull(corners), [](Vector3) { return Vector3::Zero; }, "hull");
}

TEST(MeshTest, ACapsuleSpansItsHeightAlongItsAxis) {
    const Mesh capsule = Mesh::Capsule(Vector3::Zero, 0.5f, 3.0f, 2);
    float low = 0, high = 0, wide = 0;
    for (const MeshVertex& v : capsule.Vertices) {
        low = std::min(low, v.Position.z);
        high = std::max(high, v.Position.z);
        wide = std::max(wide, std::abs(v.Position.x));
    }
    EXPECT_NEAR(low, -1.5f, 1e-4f);
    EXPECT_NEAR(high, 1.5f, 1e-4f);
    EXPECT_NEAR(wide, 0.5f, 1e-4f);
}

TEST(MeshTest, AuthoredMeshesSurviveBadInput) {
    const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Out-of-range and negative indices and a dangling pair are left out, not read.
    EXPECT_EQ(Mesh::Triangles(points, {0, 1, 2, 0, 1, 9, -1, 1, 2, 0, 1}).Vertices.size(), 3u);
    // Degenerate input draws nothing.
    EXPECT_TRUE(Mesh::ConvexHull({}).Vertices.empty());
    EXPECT_TRUE(Mesh::ConvexHull({{1, 1, 1}, {1, 1, 1}}).Vertices.empty());
    // Too many points for the exact hull: their bounding box.
    std::vector<Vector3> cloud;
    for (std::size_t i = 0; i <= Mesh::MAX_HULL_POINTS; ++i)
        cloud.emplace_back(static_cast<float>(i % 5), static_cast<float>(i % 7), static_cast<float>(i % 3));
    EXPECT_EQ(Mesh::ConvexHull(cloud).Vertices.size(), 36u);
    EXPECT_NE(Mesh::Box({}, Vector3::One).Id, Mesh::Box({}, Vector3::One).Id);
}

}  // namespace
}  // namespace engine::render::test
