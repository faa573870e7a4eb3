/*
 * Checks the static raycast and sphere overlap queries of Physics against small scenes whose
 * answers can be worked out by hand. Fixtures or test bodies place colliders through
 * PhysicsFixture, then the query runs and the test compares the collider, distance, point, normal
 * or count with the geometry. Boxes are placed by their centres, so a unit box at z = 10 is met at
 * 9.5. Parameterised tables vary filters, buffer sizes and shapes, while single tests cover
 * layers, child colliders, and colliders resized or moved after creation. Some scenes run a frame
 * before the query and others query straight after setup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// Layer indices, not masks: objects take them as they are, while queries need them shifted, as in
// 1 << ENEMY.
constexpr int ENEMY = 10;
constexpr int TERRAIN = 8;

// Along +z from the origin: a trigger at z = 5 (Default), a solid box on a body at z = 10
// (Enemy), a static wall at z = 20 (Terrain). Boxes are 1 deep.
class RayFixture : public PhysicsFixture {
protected:
    // The three boxes stand one behind the other, so a filter that drops the nearer one exposes
    // the next. With half a unit of depth in front of each centre, the faces lie at 4.5, 9.5 and
    // 19.5. Only the enemy has a Rigidbody, since Box adds none for Kind::Static.
    RayFixture() {
        Box("trigger", {0, 0, 5}, Kind::Static, true);
        Box("enemy", {0, 0, 10}, Kind::Kinematic).SetLayer(ENEMY);
        Box("wall", {0, 0, 20}, Kind::Static).SetLayer(TERRAIN);
        Frames(1);
    }
};

struct RayCase {
    // Becomes the suffix of the generated test's name, so it must be unique in its table and hold
    // only letters, digits and underscores.
    const char* Name;
    int Mask;
    bool IncludeTriggers;
    float MaxDistance;
    const char* Expected;  // "" for a miss
    // Distance from the origin to the near face of the expected box; not read when a miss is
    // expected.
    float Distance;
};

class RaycastTest : public RayFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, ReturnsTheNearestHitThatPassesMaskTriggersAndDistance) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must still come out in world units, so the
    // wall's face is at 19.5 and not at 9.75.
    const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, c.MaxDistance, c.Mask, c.IncludeTriggers);
    if (std::string(c.Expected).empty()) {
        EXPECT_FALSE(found);
        // A miss gives no collider to look at, so the checks on the hit must not be reached.
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), c.Expected);
    EXPECT_NEAR(hit.Distance, c.Distance, 1e-3f);
    // The ray starts at the origin and runs along +z, so the z of the hit point equals the
    // distance travelled. The normal points back towards the start, hence -1.
    EXPECT_NEAR(hit.Point.z, c.Distance, 1e-3f);
    EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-3f);
    // For the static boxes both sides stand for having no body; for the enemy both must be its
    // Rigidbody.
    EXPECT_EQ(hit.Body, hit.Collider->AttachedRigidbody());
}

// Each row changes what the ray may see. "TooShort" stops at 4, half a unit before the trigger's
// face at 4.5, and "NoLayers" has an empty mask, so both miss. "DefaultMaxDistance" passes the
// MAX_RAY_DISTANCE constant itself, to show that so long a ray still finds the enemy at 9.5.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(RayCase{"Everything", Physics::ALL_LAYERS, true, 100, "trigger", 4.5f},
                      RayCase{"NoTriggers", Physics::ALL_LAYERS, false, 100, "enemy", 9.5f},
                      RayCase{"TerrainOnly", 1 << TERRAIN, true, 100, "wall", 19.5f},
                      RayCase{"EnemyOnly", 1 << ENEMY, true, 100, "enemy", 9.5f},
                      RayCase{"NoLayers", 0, true, 100, "", 0},
                      RayCase{"TooShort", Physics::ALL_LAYERS, true, 4.0f, "", 0},
                      RayCase{"DefaultMaxDistance", Physics::ALL_LAYERS, false, Physics::MAX_RAY_DISTANCE,
                              "enemy", 9.5f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RayFixture, RaycastReportsTheBodyAndSkipsTheIgnoreRaycastLayerByDefault) {
    RaycastHit hit;
    // Starting at z = 8 puts the trigger, which ends at 5.5, behind the ray. The mask is left out
    // so that the default one is tested.
    ASSERT_TRUE(Physics::Raycast({0, 0, 8}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "enemy");
    ASSERT_NE(hit.Body, nullptr);
    EXPECT_EQ(&hit.Body->GetGameObject(), &hit.Collider->GetGameObject());

    // No frame runs between the layer change and the next ray, so the query has to see the new
    // layer at once. With the enemy skipped, the ray goes on to the wall.
    hit.Collider->GetGameObject().SetLayer(Physics::IGNORE_RAYCAST_LAYER);
    ASSERT_TRUE(Physics::Raycast({0, 0, 8}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "wall");
}

TEST_F(PhysicsFixture, RaycastFiltersTheChildCollidersOfABodyByTheirOwnLayer) {
    GameObject& body = Object("body", {0, 0, 10});
    body.AddComponent<Rigidbody>().SetKinematic(true);
    body.AddComponent<BoxCollider>();
    GameObject& shield = Object("shield", {0, 0, 8}, ENEMY);
    // The shield was placed in world space before being parented, and has to stay at z = 8: its
    // face at 7.5 is then nearer than the body's at 9.5. Were 8 taken as a local offset, it would
    // land at 18, behind the body.
    shield.GetTransform().SetParent(&body.GetTransform());
    shield.AddComponent<BoxCollider>();
    Frames(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::ALL_LAYERS));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "shield");
    // The shield has no Rigidbody of its own, so its hit reports the parent's. The layer, however,
    // is the shield's own: masking out ENEMY removes it and leaves the body's box, which is on
    // layer 0.
    EXPECT_EQ(hit.Body, body.GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~(1 << ENEMY)));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "body");
    EXPECT_NEAR(hit.Distance, 9.5f, 1e-3f);
}

// Boxes standing alone are met by their faces however they are turned or however wide they are
// (a level's ground is a box kilometres across).
TEST_F(PhysicsFixture, RaycastMeetsTheFaceOfATurnedBoxAndOfAWideGround) {
    // Two units thick around y = -1, so its top is at y = 0; it reaches 2000 units from the origin
    // along x and z.
    Box("ground", {0, -1, 0}, Kind::Static, false, {4000, 2, 4000});
    GameObject& turned = Box("turned", {0, 0.5f, 10}, Kind::Static, false, {2, 1, 2});
    const Quaternion turn = Quaternion::Euler(0, 30, 0);
    turned.GetTransform().SetRotation(turn);
    Frames(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "turned");
    // The turned face is 1 unit from the box's centre along its normal, but the ray crosses it at
    // 30 degrees, so it is met 1 / cos 30 = 1.155 before the centre, at about 8.845. A bounding
    // volume around the box would give a shorter distance.
    EXPECT_NEAR(hit.Distance, 10.0f - 1.0f / std::cos(30.0f * Mathf::Deg2Rad), 1e-3f);
    EXPECT_NEAR(Vector3::Distance(hit.Normal, turn * Vector3(0, 0, -1)), 0.0f, 1e-3f);

    // Already of unit length (0.36 + 0.64 = 1), so falling 5 units takes 5 / 0.8 = 6.25 along the
    // ray and moves it 3.75 in x. From x = 2003 it therefore comes down near 2006.75, beyond the
    // ground's edge at 2000.
    const Vector3 down = Vector3(0.6f, -0.8f, 0);
    ASSERT_TRUE(Physics::Raycast({1234, 5, -1500}, down, hit));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "ground");
    EXPECT_NEAR(hit.Distance, 5.0f / 0.8f, 1e-3f);
    EXPECT_NEAR(hit.Point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(hit.Normal, Vector3::Up), 0.0f, 1e-3f);
    // Past its edge the ray misses.
    EXPECT_FALSE(Physics::Raycast({2003, 5, 0}, down, hit));
}

TEST_F(PhysicsFixture, RaycastWithAZeroDirectionMisses) {
    Box("box", {0, 0, 0}, Kind::Static);
    RaycastHit hit;
    // The box lies at the origin, ahead of the start, so the miss can only come from the
    // direction, which has no length to normalise.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, Vector3::Zero, hit));
}

TEST_F(PhysicsFixture, ABoxResizedAtRunTimeIsHitAtItsNewSize) {
    GameObject& area = Box("area", {0, 0, 10}, Kind::Static, true);
    Frames(1);
    area.GetComponent<BoxCollider>()->SetSize({4, 4, 4});
    RaycastHit hit;
    // At x = 1.5 the ray would pass beside the original unit box, which ends at 0.5, so a hit
    // proves the new size. The face is at 10 - 2 = 8. No frame runs after SetSize, so the query
    // must see the change itself.
    ASSERT_TRUE(Physics::Raycast({1.5f, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.Distance, 8.0f, 1e-3f);
}

TEST_F(PhysicsFixture, RaycastHitsATriangleMeshTerrain) {
    GameObject& terrain = Object("terrain", {0, 1, 0}, TERRAIN);
    // A flat 20 x 20 square made of two triangles, given as corner points and index triples. The
    // object stands at y = 1, which lifts the local y = 0 surface to the expected hit height.
    terrain.AddComponent<MeshCollider>().SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                                 {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 50, 4}, Vector3::Down, hit, 100, 1 << TERRAIN));
    EXPECT_NEAR(hit.Point.y, 1.0f, 1e-3f);
    // The sign is left open, so the test holds whichever side of the triangle the normal is
    // reported for.
    EXPECT_NEAR(std::abs(hit.Normal.y), 1.0f, 1e-3f);
    EXPECT_EQ(hit.Body, nullptr);
}

class OverlapFixture : public PhysicsFixture {
protected:
    // 15 small static spheres around the origin, and one far away.
    OverlapFixture() {
        for (int i = 0; i < 15; ++i) {
            // Lays the balls out in three rows of five: x is i % 5 and z is i / 5. The first row,
            // i = 0 to 4, is on ENEMY. Ball 14, at (4, 0, 2), is the only trigger.
            GameObject& ball =
                Object("ball" + std::to_string(i), {static_cast<float>(i % 5), 0, static_cast<float>(i / 5)},
                       i < 5 ? ENEMY : 0);
            ball.AddComponent<SphereCollider>().SetRadius(0.2f);
            if (i == 14) ball.GetComponent<SphereCollider>()->SetTrigger(true);
        }
        Object("far", {50, 0, 0}).AddComponent<SphereCollider>();
    }
};

struct OverlapCase {
    const char* Name;
    // Length of the span handed to the query, which caps the count it may return.
    std::size_t Buffer;
    int Mask;
    bool IncludeTriggers;
    int Expected;
};

class OverlapSphereTest : public OverlapFixture, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapSphereTest, FillsAtMostTheBufferWithDistinctMatchingColliders) {
    const OverlapCase& c = GetParam();
    // One slot more than the query is told about; it stays null unless the query writes beyond its
    // span. It also keeps the vector non-empty when Buffer is 0.
    std::vector<Collider*> buffer(c.Buffer + 1, nullptr);
    // The farthest balls are about 2.24 from this centre, so radius 6 takes in the whole grid,
    // while "far" is 48 away. The expected counts thus depend on the buffer, mask and trigger flag
    // alone.
    const int count =
        Physics::OverlapSphere({2, 0, 1}, 6, std::span(buffer).first(c.Buffer), c.Mask, c.IncludeTriggers);
    EXPECT_EQ(count, c.Expected);
    EXPECT_EQ(buffer[c.Buffer], nullptr);  // nothing written past the caller's span
    // A collider reported twice would collapse in the set and make it smaller than the count.
    std::set<Collider*> distinct(buffer.begin(), buffer.begin() + count);
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(c.Mask & (1 << buffer[static_cast<std::size_t>(i)]->GetGameObject().Layer()));
}

// "Full" has 15 matches for 10 slots and must return the number written, not the number found.
// "EnemyOnly" has room to spare, so its 5 comes from the mask; "NoTriggers" loses ball 14.
INSTANTIATE_TEST_SUITE_P(Overlaps, OverlapSphereTest,
                         ::testing::Values(OverlapCase{"Roomy", 20, Physics::ALL_LAYERS, true, 15},
                                           OverlapCase{"Full", 10, Physics::ALL_LAYERS, true, 10},
                                           OverlapCase{"Empty", 0, Physics::ALL_LAYERS, true, 0},
                                           OverlapCase{"EnemyOnly", 10, 1 << ENEMY, true, 5},
                                           OverlapCase{"NoTriggers", 20, Physics::ALL_LAYERS, false, 14}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(OverlapFixture, OverlapSphereSeesOnlyWhatTouchesTheSphere) {
    std::array<Collider*, 10> buffer{};
    // Ball 0 is centred here, while its neighbours, 1 unit away with radius 0.2, begin at 0.8,
    // outside the 0.5 sphere. The second sphere reaches down to y = 2, well above the balls' tops
    // at 0.2.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.5f, buffer), 1);
    EXPECT_EQ(buffer[0]->GetGameObject().Name(), "ball0");
    EXPECT_EQ(Physics::OverlapSphere({0, 3, 0}, 1.0f, buffer), 0);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(PhysicsFixture, ChildCollidersFollowTheirObjectsMovingUnderTheBody) {
    GameObject& tank = Object("tank", {0, 0, 10});
    tank.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& turret = Object("turret", {0, 0, 10});
    turret.GetTransform().SetParent(&tank.GetTransform());
    turret.AddComponent<BoxCollider>();
    GameObject& sight = Object("sight", {0, 0, 10});
    sight.GetTransform().SetParent(&tank.GetTransform());
    sight.AddComponent<BoxCollider>().SetTrigger(true);
    Frames(1);

    // Only the children's local positions change; the tank stays still. The boxes must move apart
    // to x = 5 and x = -5, leaving the tank's centre line, where both started, empty for the last
    // ray.
    turret.GetTransform().SetLocalPosition({5, 0, 0});
    sight.GetTransform().SetLocalPosition({-5, 0, 0});
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "turret");
    EXPECT_NEAR(hit.Distance, 9.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Collider->GetGameObject().Name(), "sight");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

struct ShapeCase {
    const char* Name;
    Vector3 Scale;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*Build)(GameObject&);
    float Distance;  // of a ray along +z from the origin to the shape's object at z = 10
};

class ShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, ShapesHaveTheirSizeCentreAndScale) {
    GameObject& object = Object("shape", {0, 0, 10});
    // Scale is set before Build adds the collider, so the shape is built on an object that already
    // has it.
    object.GetTransform().SetLocalScale(GetParam().Scale);
    GetParam().Build(object);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.Distance, GetParam().Distance, 2e-3f);
}

// A sphere's default radius of 0.5 doubles at scale 2, giving 9. At scale (1, 3, 1) it grows to
// 1.5 and is met at 8.5, although the ray runs along z, whose scale is 1: a sphere stays round and
// follows its largest axis.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"Box",
                                {1, 1, 1},
                                [](GameObject& o) {
                                    o.AddComponent<BoxCollider>().SetSize({1, 1, 2});
                                },
                                9.0f},
                      ShapeCase{"BoxCentre",
                                {1, 1, 1},
                                [](GameObject& o) {
                                    o.AddComponent<BoxCollider>().SetCenter({0, 0, -1});
                                },
                                8.5f},
                      ShapeCase{"ScaledBoxCentre",
                                {1, 1, 2},
                                [](GameObject& o) {
                                    // The scale applies to the offset as well as the size: the
                                    // centre moves by -2 to z = 8 and the half depth becomes 1, so
                                    // the face is at 7.
                                    o.AddComponent<BoxCollider>().SetCenter({0, 0, -1});
                                },
                                7.0f},
                      ShapeCase{
                          "Sphere", {2, 2, 2}, [](GameObject& o) { o.AddComponent<SphereCollider>(); }, 9.0f},
                      ShapeCase{"SphereTakesTheLargestAxis",
                                {1, 3, 1},
                                [](GameObject& o) { o.AddComponent<SphereCollider>(); },
                                8.5f},
                      ShapeCase{"CapsuleAlongZ",
                                {1, 1, 1},
                                [](GameObject& o) {
                                    // The height counts the round caps, so 4 along z reaches 2
                                    // either way and the tip is at 8. The next case leaves the
                                    // axis at its default, Y, and the ray meets the side at radius
                                    // 0.5.
                                    auto& capsule = o.AddComponent<CapsuleCollider>();
                                    capsule.SetHeight(4);
                                    capsule.SetDirection(CapsuleCollider::Axis::Z);
                                },
                                8.0f},
                      ShapeCase{"CapsuleAlongY",
                                {1, 1, 1},
                                [](GameObject& o) { o.AddComponent<CapsuleCollider>().SetHeight(4); },
                                9.5f},
                      ShapeCase{"ConvexMesh",
                                {2, 2, 2},
                                [](GameObject& o) {
                                    auto& mesh = o.AddComponent<MeshCollider>();
                                    mesh.SetConvex(true);
                                    // Corners only, with no triangle indices, as a convex shape is
                                    // defined by its points. The unit cube doubles with the scale,
                                    // putting its face at 10 - 1 = 9.
                                    mesh.SetMesh({{-0.5f, -0.5f, -0.5f},
                                                  {0.5f, -0.5f, -0.5f},
                                                  {-0.5f, 0.5f, -0.5f},
                                                  {0.5f, 0.5f, -0.5f},
                                                  {-0.5f, -0.5f, 0.5f},
                                                  {0.5f, -0.5f, 0.5f},
                                                  {-0.5f, 0.5f, 0.5f},
                                                  {0.5f, 0.5f, 0.5f}});
                                },
                                9.0f}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace engine::test
