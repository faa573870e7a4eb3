/*
 * Builds small scenes from game objects, runs the collector over them and checks the frame it
 * fills: meshes with their model matrices and tints, particles, labels, the main view and the
 * inset views. Each test sets up components, calls Collect and reads the frame it returns. The
 * collector lives in the fixture across those calls, so a test can change the scene, collect again
 * and see both what was updated and what was kept.
 */
#include "engine/render/WorldCollector.h"

#include <gtest/gtest.h>

#include "engine/animation/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/camera/WorldTextLabel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshShape.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::render::test {
namespace {

class WorldCollectorTest : public engine::test::EngineFixture {
protected:
    WorldCollectorTest() : EngineFixture({.Tag = "engine-render"}) {}

    // Fills a fresh frame each time, so a difference between two calls comes from the scene or
    // from what Collector keeps, not from leftovers in the frame.
    WorldFrame Collect() {
        WorldFrame frame;
        Collector.Collect(*Engine, frame);
        return frame;
    }

    WorldCollector Collector;
};

TEST_F(WorldCollectorTest, ShapesComeFromMeshShapesElseFromSolidColliders) {
    GameObject& shaped = GameObject::Create("Shaped");
    shaped.GetTransform().SetPosition(Vector3(1, 0, 0));
    auto& shape = shaped.AddComponent<MeshShape>();
    shape.Shape = ShapeKind::Sphere;
    // A diameter of 4 puts the unit sphere's edge point (0.5, 0, 0) at 1 + 0.5 * 4 = 3 on x.
    shape.Size = Vector3(4, 4, 4);
    shape.Color = Color::Red;
    shaped.AddComponent<BoxCollider>();  // drawn by its shape, not its collider

    GameObject& solid = GameObject::Create("Solid");
    solid.GetTransform().SetPosition(Vector3(0, 5, 0));
    solid.AddComponent<BoxCollider>().SetSize(Vector3(2, 3, 4));
    solid.AddComponent<SphereCollider>().SetTrigger(true);  // a trigger is not seen

    const WorldFrame frame = Collect();
    // Four components could give a mesh, but only the sphere shape and the solid box do. A wrong
    // count ends the test here, since the lines below index both entries.
    ASSERT_EQ(frame.Meshes.size(), 2u);
    EXPECT_EQ(frame.Meshes[0].Tint, Color::Red);
    // The unit sphere (diameter 1) scaled to the shape's diameter, at the object.
    EXPECT_EQ(frame.Meshes[0].Model.MultiplyPoint(Vector3(0.5f, 0, 0)), Vector3(3, 0, 0));
    // Half the box size (2, 3, 4) is (1, 1.5, 2); added to the object's (0, 5, 0) it gives the
    // corner (1, 6.5, 2).
    EXPECT_EQ(frame.Meshes[1].Model.MultiplyPoint(Vector3(0.5f, 0.5f, 0.5f)), Vector3(1, 6.5f, 2));
    EXPECT_EQ(frame.Meshes[1].Tint, WorldCollector::LayerColor(solid.Layer()));
    EXPECT_FALSE(frame.HasCamera);

    // An inactive object gives no mesh, so the one mesh counted below cannot come from this one.
    solid.SetActive(false);
    shape.SetEnabled(false);
    // The shaped object's collider now shows instead.
    EXPECT_EQ(Collect().Meshes.size(), 1u);
}

TEST_F(WorldCollectorTest, AuthoredMeshesAreBuiltOnceAndAgainWhenChanged) {
    GameObject& terrain = GameObject::Create("Terrain");
    auto& collider = terrain.AddComponent<MeshCollider>();
    collider.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    // The mesh is not owned by the frame: the pointer is used after the temporary frame has gone.
    // The id is copied before SetMesh, so the last check does not need the old mesh to be alive.
    const Mesh* first = Collect().Meshes.at(0).Shape;
    const std::uint64_t id = first->Id;
    // Two builds get different ids even from equal input, so an equal id means the mesh was
    // reused.
    EXPECT_EQ(Collect().Meshes.at(0).Shape->Id, id);
    collider.SetMesh({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}, {0, 1, 2});
    EXPECT_NE(Collect().Meshes.at(0).Shape->Id, id);
}

TEST_F(WorldCollectorTest, CameraParticlesAndLabels) {
    Engine->System<Screen>().SetResolution(800, 600);
    GameObject& eye = GameObject::Create("Camera");
    // Ten units back on z and facing +z, so objects at the origin project to the middle of the
    // screen, (400, 300).
    eye.GetTransform().SetPosition(Vector3(0, 0, -10));
    Camera::SetMain(&eye.AddComponent<Camera>());

    GameObject& effect = GameObject::Create("Smoke");
    auto& particles = effect.AddComponent<ParticleSystem>();
    particles.StartLifetime = 1.0f;
    particles.Play();
    // Twice the lifetime, so the earliest particles have expired and the count has stopped
    // growing.
    particles.Advance(2.0f);

    GameObject& tag = GameObject::Create("Tag");
    auto& label = tag.AddComponent<WorldTextLabel>();
    label.Text = "120 m";
    label.FontSize = 1.0f;

    const WorldFrame frame = Collect();
    EXPECT_TRUE(frame.HasCamera);
    EXPECT_EQ(frame.Viewport, Rect(0, 0, 800, 600));
    // A steady stream: the particles alive at once, each within its lifetime's flight.
    EXPECT_GE(frame.Particles.size(), 23u);
    EXPECT_LE(frame.Particles.size(), 25u);
    for (const ParticleQuad& quad : frame.Particles) EXPECT_LE(quad.Position.Magnitude(), 2.01f);
    ASSERT_EQ(frame.Labels.size(), 1u);
    EXPECT_EQ(frame.Labels[0].ScreenPoint, Vector2(400, 300));
    // One unit at ten units' distance with a 60 degree view: 600 / (20 tan 30) pixels.
    EXPECT_NEAR(frame.Labels[0].PixelSize, 600.0f / (20.0f * std::tan(30.0f * Mathf::Deg2Rad)), 0.01f);

    // With true the particles already alive go as well, not just new ones.
    particles.Stop(true);
    tag.GetTransform().SetPosition(Vector3(0, 0, -20));  // behind the camera
    const WorldFrame later = Collect();
    EXPECT_TRUE(later.Particles.empty());
    EXPECT_TRUE(later.Labels.empty());
}

TEST_F(WorldCollectorTest, OtherEnabledCamerasAreInsetsInTheirRectangles) {
    Engine->System<Screen>().SetResolution(800, 600);
    GameObject& eye = GameObject::Create("Camera");
    Camera::SetMain(&eye.AddComponent<Camera>());
    GameObject& map = GameObject::Create("Map");
    map.GetTransform().SetPosition(Vector3(5, 100, 0));
    auto& mapCamera = map.AddComponent<Camera>();
    // Fractions of the screen: 0.75 * 800 = 600 and 0.5 * 600 = 300 for the corner, 200 by 300
    // pixels for the size.
    mapCamera.ViewportRect = Rect(0.75f, 0.5f, 0.25f, 0.5f);
    GameObject::Create("Off").AddComponent<Camera>().SetEnabled(false);

    const WorldFrame frame = Collect();
    EXPECT_EQ(frame.Viewport, Rect(0, 0, 800, 600)) << "the main camera stays the frame's own";
    ASSERT_EQ(frame.Insets.size(), 1u);
    EXPECT_EQ(frame.Insets[0].Viewport, Rect(600, 300, 200, 300));
    // The point is ten units in front of the map camera at (5, 100, 0). View space looks down
    // negative z, hence -10.
    const Vector4 eyeSpace = frame.Insets[0].View * Vector4(5, 100, 10, 1);
    EXPECT_NEAR(eyeSpace.z, -10.0f, 1e-4f) << "ten units along the map camera's forward";

    // The map camera stays enabled, so the empty inset list follows from having no main camera,
    // not from having no camera at all.
    Camera::SetMain(nullptr);
    eye.SetActive(false);
    const WorldFrame alone = Collect();
    EXPECT_FALSE(alone.HasCamera);
    EXPECT_TRUE(alone.Insets.empty()) << "without a main view there is nothing to draw them over";
}

}  // namespace
}  // namespace engine::render::test
