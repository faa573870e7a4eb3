/*
 * Checks that a body which has come to rest and fallen asleep still reacts when its surroundings
 * change. The tests let a crate settle for 200 fixed steps, alter the ground, a platform, a new
 * collider or a trigger, step a little further, and then compare the crate's height or its
 * recorded contacts. Settling has to come first, since a crate that was still awake would react
 * anyway. The ground's top is at 0.5 and the crate is 1 high, so it rests with its centre at 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using Kind = PhysicsFixture::Kind;

struct WakeCase {
    const char* Name;
    Kind Ground;
    // Applied once, after the crate has settled; it gets the ground alone and reaches anything
    // else through it.
    std::function<void(GameObject& ground)> Change;
    float ExpectedHeight;  // of the crate afterwards; 1 is where it rests
    float Tolerance;
};

// A crate left long enough to fall asleep on the ground (Bullet's bodies sleep after 2 s of
// stillness), then a change to the ground: whatever takes the ground away or moves it wakes
// the crate; nothing else does.
class WakeTest : public PhysicsFixture, public ::testing::WithParamInterface<WakeCase> {};

// The crate drops from 1.2 and has 200 x 0.02 = 4 s to land and pass the 2 s of stillness. The
// change is then given 25 steps, or 0.5 s, to show its effect. The height is asserted before the
// change, because a crate that never rested would make the final one meaningless.
TEST_P(WakeTest, AChangeToTheGroundWakesTheBodyAsleepOnIt) {
    const WakeCase& c = GetParam();
    // Layer 5 meets nothing on layer 0, so that moving the ground there takes it away.
    World().IgnoreLayerCollision(0, 5);
    GameObject& ground = Box("ground", Vector3::Zero, c.Ground, false, {20, 1, 20});
    // A dynamic ground is held in place by its constraints alone.
    if (auto* body = ground.GetComponent<Rigidbody>(); body && c.Ground == Kind::Dynamic)
        body->SetConstraints(RigidbodyConstraints::FreezeAll);
    GameObject& crate = Box("crate", {0, 1.2f, 0}, Kind::Dynamic, false, Vector3::One, true);
    Frames(200);
    ASSERT_NEAR(crate.GetTransform().Position().y, 1.0f, 0.02f);

    c.Change(ground);
    Frames(25);
    EXPECT_NEAR(crate.GetTransform().Position().y, c.ExpectedHeight, c.Tolerance);
}

// Where the support vanishes, free fall for 0.5 s covers about 0.5 x 9.81 x 0.25 = 1.23, taking
// the crate from 1 to -0.23. The tolerance of 0.1 leaves room for the error of fixed steps. A
// crate that stayed asleep would still be at 1, far outside it.
INSTANTIATE_TEST_SUITE_P(
    Changes, WakeTest,
    ::testing::Values(WakeCase{"NothingChanges", Kind::Static, [](GameObject&) {}, 1.0f, 0.02f},
                      WakeCase{"StaticGroundMovedDown", Kind::Static,
                               [](GameObject& ground) {
                                   // Lowers the ground's top to 0, so the crate lands again at
                                   // 0.5. Falling half a unit takes about 0.32 s, which leaves
                                   // time to settle within the 0.5 s.
                                   ground.GetTransform().SetPosition({0, -0.5f, 0});
                               },
                               0.5f, 0.02f},
                      WakeCase{"StaticGroundMovedAside", Kind::Static,
                               [](GameObject& ground) {
                                   // The ground is 20 wide, so at x = 30 it covers 20 to 40 and
                                   // nothing is left under the crate at 0.
                                   ground.GetTransform().SetPosition({30, 0, 0});
                               },
                               -0.23f, 0.1f},  // half a second of falling
                      WakeCase{"StaticGroundDeactivated", Kind::Static,
                               [](GameObject& ground) { ground.SetActive(false); }, -0.23f, 0.1f},
                      WakeCase{
                          "StaticGroundBecomesATrigger", Kind::Static,
                          [](GameObject& ground) { ground.GetComponent<BoxCollider>()->SetTrigger(true); },
                          -0.23f, 0.1f},
                      WakeCase{"GroundLayerNowIgnored", Kind::Static,
                               [](GameObject& ground) {
                                   // Ground and crate are both on layer 0, so ignoring that layer
                                   // against itself ends their contact without touching either
                                   // object.
                                   ground.GetEngine().System<PhysicsWorld>().IgnoreLayerCollision(0, 0);
                               },
                               -0.23f, 0.1f},
                      WakeCase{"KinematicGroundDeactivated", Kind::Kinematic,
                               [](GameObject& ground) { ground.SetActive(false); }, -0.23f, 0.1f},
                      WakeCase{"StaticGroundToAnIgnoredLayer", Kind::Static,
                               [](GameObject& ground) { ground.SetLayer(5); }, -0.23f, 0.1f},
                      WakeCase{"DynamicGroundMovedAside", Kind::Dynamic,
                               [](GameObject& ground) {
                                   // The ground is still under FreezeAll here, as it is in the
                                   // next case, which writes the transform instead; the move must
                                   // take effect in spite of the constraints.
                                   ground.GetComponent<Rigidbody>()->MovePosition({30, 0, 0});
                               },
                               -0.23f, 0.1f},
                      WakeCase{"DynamicGroundTransformWritten", Kind::Dynamic,
                               [](GameObject& ground) {
                                   ground.GetTransform().SetPosition({30, 0, 0});
                               },
                               -0.23f, 0.1f},
                      WakeCase{"DynamicGroundPushedAway", Kind::Dynamic,
                               [](GameObject& ground) {
                                   auto& body = *ground.GetComponent<Rigidbody>();
                                   // Position has to be released first, or FreezeAll would hold
                                   // the ground against the push. At 100 units a second it then
                                   // drops 2 units per step, far faster than the crate can follow.
                                   body.SetConstraints(RigidbodyConstraints::FreezeRotation);
                                   body.AddForce({0, -100, 0}, ForceMode::VelocityChange);
                               },
                               -0.23f, 0.1f},
                      WakeCase{"DynamicGroundToAnIgnoredLayer", Kind::Dynamic,
                               [](GameObject& ground) { ground.SetLayer(5); }, -0.23f, 0.1f},
                      WakeCase{"DynamicGroundRemoved", Kind::Dynamic,
                               [](GameObject& ground) { ground.SetActive(false); }, -0.23f, 0.1f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhysicsFixture, AKinematicPlatformCarriesTheBodyAsleepOnIt) {
    GameObject& platform = Box("platform", Vector3::Zero, Kind::Kinematic, false, {20, 1, 20});
    GameObject& crate = Box("crate", {0, 1.2f, 0}, Kind::Dynamic, false, Vector3::One, true);
    Frames(200);
    // Raises the platform by 0.01 before each step, so every step sees a small move and not one
    // jump. After 50 steps it is 0.5 higher, and a crate carried along ends at 1.5; one left
    // asleep would stay at 1.
    for (int i = 1; i <= 50; ++i) {
        platform.GetTransform().SetPosition({0, 0.01f * static_cast<float>(i), 0});
        Frame();
    }
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.5f, 0.03f);
}

TEST_F(PhysicsFixture, AStaticColliderAppearingUnderARestingBodyReachesIt) {
    Box("ground", Vector3::Zero, Kind::Static, false, {20, 1, 20});
    GameObject& crate = Box("crate", {0, 1.2f, 0}, Kind::Dynamic, false, Vector3::One, true);
    Frames(200);
    // A ramp laid into the crate from below pushes it up and out.
    Box("ramp", {0, 0.9f, 0}, Kind::Static, false, {4, 0.5f, 4});
    Frames(25);
    // The new box spans y = 0.65 to 1.15, overlapping the crate's lower part, which starts at 0.5.
    // Pushed out on top, the crate rests at 1.15 + 0.5 = 1.65.
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.65f, 0.05f);
}

TEST_F(PhysicsFixture, ATriggerMovedOntoASleepingBodyReportsIt) {
    Box("ground", Vector3::Zero, Kind::Static, false, {20, 1, 20});
    GameObject& crate = Box("crate", {0, 1.2f, 0}, Kind::Dynamic, false, Vector3::One, true);
    // Must be attached before the frames run, or the landing on the ground would go unrecorded.
    auto& record = Record(crate);
    // Three units wide at x = 10, it begins at 8.5, clear of the crate until it is moved.
    GameObject& area = Box("area", {10, 1, 0}, Kind::Static, true, {3, 3, 3});
    Frames(200);
    ASSERT_EQ(record.Events, std::vector<std::string>{"collision ground"});
    area.GetTransform().SetPosition({0, 1, 0});
    Frames(2);
    // The whole list is compared, so the trigger has to be reported exactly once over the two
    // steps, and the ground contact must not be entered again.
    EXPECT_EQ(record.Events, (std::vector<std::string>{"collision ground", "trigger area"}));
}

}  // namespace
}  // namespace engine::test
