#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using Kind = PhysicsFixture::Kind;

// A projectile as the game has one: it notes its first contact and goes back to its pool.
class Shell : public Component {
public:
    int Hits = 0;
    Collision First;

protected:
    void OnCollisionEnter(const Collision& collision) override {
        if (Hits++ == 0) First = collision;
        GetGameObject().SetActive(false);
    }
};

struct ShotCase {
    const char* Name;
    float Diameter;  // of the projectile, a sphere
    float Speed;     // metres a second
    bool Terrain;    // into the triangle-mesh ground rather than a 3 m box
};

class FastBodyTest : public PhysicsFixture {
protected:
    // A flat ground of 40 x 40 cells of 5 m, two triangles each, with its top at y = 0.
    void Ground() {
        constexpr int CELLS = 40;
        constexpr float CELL = 5.0f;
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        for (int z = 0; z <= CELLS; ++z)
            for (int x = 0; x <= CELLS; ++x)
                vertices.push_back({(static_cast<float>(x) - CELLS / 2) * CELL, 0,
                                    (static_cast<float>(z) - CELLS / 2) * CELL});
        for (int z = 0; z < CELLS; ++z)
            for (int x = 0; x < CELLS; ++x) {
                const int a = z * (CELLS + 1) + x;
                triangles.insert(triangles.end(),
                                 {a, a + CELLS + 1, a + 1, a + 1, a + CELLS + 1, a + CELLS + 2});
            }
        Object("target", Vector3::Zero).AddComponent<MeshCollider>().SetMesh(vertices, triangles);
    }

    GameObject& Projectile(float diameter, Vector3 position, Vector3 velocity) {
        GameObject& object = Object("projectile", position);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        object.AddComponent<SphereCollider>().SetRadius(diameter * 0.5f);
        body.SetVelocity(velocity);
        return object;
    }
};

// Fires projectiles from several distances, so that the first touch falls at every point of a
// step, and checks each shot against the target it must not pass.
class ContinuousCollisionTest : public FastBodyTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ContinuousCollisionTest, EveryShotStopsAtTheFirstTouchAndReportsIt) {
    const ShotCase& c = GetParam();
    if (c.Terrain)
        Ground();
    else
        Box("target", Vector3::Zero, Kind::Static, false, {3, 3, 3});
    // The face hit, its outward normal and the way in.
    const Vector3 normal = c.Terrain ? Vector3::Up : Vector3::Left;
    const float face = c.Terrain ? 0.0f : -1.5f;
    const Vector3 heading = c.Terrain ? Vector3(0.6f, -0.8f, 0) : Vector3::Right;
    const float perStep = c.Speed * 0.02f;

    constexpr int SHOTS = 7;
    for (int shot = 0; shot < SHOTS; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        // Starting 2 to 3 steps away, a seventh of a step further each shot.
        const float distance = perStep * (2.0f + static_cast<float>(shot) / SHOTS);
        const Vector3 touch = c.Terrain ? Vector3(0, 0, 0) : Vector3(face, 0.3f, 0.2f);
        const Vector3 centre = touch + normal * (c.Diameter * 0.5f);
        GameObject& projectile = Projectile(c.Diameter, centre - heading * distance, heading * c.Speed);
        auto& shell = projectile.AddComponent<Shell>();
        float deepest = std::numeric_limits<float>::max();
        for (int frame = 0; frame < 5 && projectile.ActiveSelf(); ++frame) {
            Frame();
            const float height = Vector3::Dot(projectile.GetTransform().Position() - touch, normal);
            deepest = std::min(deepest, height);
        }
        ASSERT_EQ(shell.Hits, 1);
        const Collision& hit = shell.First;
        EXPECT_EQ(hit.Collider->GetGameObject().Name(), "target");
        EXPECT_NEAR(Vector3::Dot(hit.Point - touch, normal), 0.0f, 0.02f);
        EXPECT_NEAR(Vector3::Distance(hit.Point, touch), 0.0f, 0.05f);
        EXPECT_GT(Vector3::Dot(hit.Normal, normal), 0.99f);
        EXPECT_NEAR(Vector3::Dot(hit.RelativeVelocity, heading), c.Speed, c.Speed * 1e-3f);
        // Never further in than a sliver of its own size.
        EXPECT_GT(deepest, c.Diameter * 0.5f - 0.05f);
        Destroy(projectile);
        Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, ContinuousCollisionTest,
                         ::testing::Values(ShotCase{"Bullet100", 0.1f, 100.0f, false},
                                           ShotCase{"Bullet400", 0.1f, 400.0f, false},
                                           ShotCase{"Bullet800", 0.1f, 800.0f, false},
                                           ShotCase{"Splinter800", 0.01f, 800.0f, false},
                                           ShotCase{"ShellOnTerrain50", 0.25f, 50.0f, true},
                                           ShotCase{"ShellOnTerrain300", 0.25f, 300.0f, true},
                                           ShotCase{"BulletOnTerrain800", 0.1f, 800.0f, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_P(ContinuousCollisionTest, EveryShotMeetsATriggerOnItsPathOnce) {
    const ShotCase& c = GetParam();
    if (c.Terrain) GTEST_SKIP() << "a trigger box only";
    auto& zone = Record(Box("zone", Vector3::Zero, Kind::Static, true, {3, 3, 3}));
    const float perStep = c.Speed * 0.02f;
    constexpr int SHOTS = 20;
    for (int shot = 0; shot < SHOTS; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        zone.Events.clear();
        // From 2 to 3 steps away, so that the trigger falls at every point of a step.
        const float distance = perStep * (2.0f + static_cast<float>(shot) / SHOTS) + 1.5f;
        GameObject& projectile = Projectile(c.Diameter, {-distance, 0.3f, 0.2f}, {c.Speed, 0, 0});
        auto& record = Record(projectile);
        Frames(6);
        ASSERT_GT(projectile.GetTransform().Position().x, 1.5f);  // through and out
        EXPECT_EQ(record.Events, std::vector<std::string>{"trigger zone"});
        EXPECT_EQ(zone.Events, std::vector<std::string>{"trigger projectile"});
        Destroy(projectile);
        Frame();
    }
}

// A body of two box colliders on children, "shield" in front on the shield layer and "hull"
// behind; the hull is its first collider. A shell on its own layer meets the shield unless its
// layer ignores the shield's, and then flies on to the hull.
TEST_F(FastBodyTest, AShotMeetsACompoundByEachChildsOwnLayer) {
    constexpr int SHELL = 8;
    constexpr int SHIELD = 9;
    struct Case {
        bool Ignored;
        const char* Expected;
        float Face;  // the x of the face it must stop at
    };
    for (const Case& c : {Case{true, "hull", 2.5f}, Case{false, "shield", -0.5f}}) {
        SCOPED_TRACE(c.Expected);
        World().IgnoreLayerCollision(SHELL, SHIELD, c.Ignored);
        GameObject& tank = Object("tank", Vector3::Zero);
        tank.AddComponent<Rigidbody>().SetKinematic(true);
        GameObject& hull = Object("hull", {3, 0, 0});
        hull.AddComponent<BoxCollider>();
        hull.GetTransform().SetParent(&tank.GetTransform());
        GameObject& shield = Object("shield", Vector3::Zero, SHIELD);
        shield.AddComponent<BoxCollider>();
        shield.GetTransform().SetParent(&tank.GetTransform());
        for (const float speed : {100.0f, 800.0f}) {
            constexpr int SHOTS = 5;
            for (int shot = 0; shot < SHOTS; ++shot) {
                SCOPED_TRACE(std::to_string(speed) + " m/s, shot " + std::to_string(shot));
                const float distance = speed * 0.02f * (2.0f + static_cast<float>(shot) / SHOTS);
                GameObject& projectile =
                    Projectile(0.1f, {c.Face - 0.05f - distance, 0.2f, 0.1f}, {speed, 0, 0});
                projectile.SetLayer(SHELL);
                auto& shell = projectile.AddComponent<Shell>();
                float furthest = -std::numeric_limits<float>::max();
                for (int frame = 0; frame < 5 && projectile.ActiveSelf(); ++frame) {
                    Frame();
                    furthest = std::max(furthest, projectile.GetTransform().Position().x);
                }
                ASSERT_EQ(shell.Hits, 1);
                EXPECT_EQ(shell.First.Collider->GetGameObject().Name(), c.Expected);
                EXPECT_NEAR(shell.First.Point.x, c.Face, 0.02f);
                EXPECT_LT(furthest, c.Face);
                Destroy(projectile);
                Frame();
            }
        }
        Destroy(tank);
        Frame();
    }
}

TEST_F(PhysicsFixture, ABodyWithoutContinuousCollisionPassesThroughAtSpeed) {
    Box("target", Vector3::Zero, Kind::Static, false, {3, 3, 3});
    GameObject& bullet = Object("bullet", {-30, 0, 0});
    auto& body = bullet.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetContinuousCollision(false);
    bullet.AddComponent<SphereCollider>().SetRadius(0.05f);
    body.SetVelocity({800, 0, 0});
    auto& record = Record(bullet);
    Frames(4);
    EXPECT_TRUE(record.Events.empty());
    EXPECT_GT(bullet.GetTransform().Position().x, 10.0f);
}

}  // namespace
}  // namespace engine::test
