/*
 * Drives rigid bodies and colliders through a stepped world and checks their velocities, poses,
 * centre of mass, constraints and comings and goings. A test builds objects with the fixture,
 * changes a body or its transform, advances with Frame or Frames and reads the result back. Data
 * flows both ways: simulated poses are written to transforms, and transform writes move bodies.
 * Many expected numbers rest on a fixed step of 0.02 s, so changing that step would break them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

// A unit-mass ball floating free (no gravity) at a position.
class BallFixture : public PhysicsFixture {
protected:
    // The radius of 0.25 matters to the pushing tests: two balls touch when their centres are 0.5
    // apart. Gravity is switched off so that speeds come from the test alone; a test that wants it
    // turns it back on.
    Rigidbody& Ball(Vector3 position, float mass = 1.0f) {
        GameObject& object = Object("ball", position);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(false);
        object.AddComponent<SphereCollider>().SetRadius(0.25f);
        return body;
    }
};

// The blast sits at the origin with strength 10, and Body is where the ball stands.
struct ExplosionCase {
    const char* Name;
    Vector3 Body;
    float Radius;
    float Upwards;
    Vector3 ExpectedVelocity;
};

class ExplosionTest : public BallFixture, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, FallsOffLinearlyFromTheCentreLoweredByTheUpwardsModifier) {
    const ExplosionCase& c = GetParam();
    Rigidbody& body = Ball(c.Body);
    // An impulse of 10 on a mass of 1 is 10 m/s before falloff. The velocity is read without
    // running a frame, so the impulse has to show at once.
    body.AddExplosionForce(10.0f, Vector3::Zero, c.Radius, c.Upwards, ForceMode::Impulse);
    const Vector3 velocity = body.Velocity();
    EXPECT_NEAR(velocity.x, c.ExpectedVelocity.x, 1e-4f);
    EXPECT_NEAR(velocity.y, c.ExpectedVelocity.y, 1e-4f);
    EXPECT_NEAR(velocity.z, c.ExpectedVelocity.z, 1e-4f);
}

// Strength is 10 * (1 - distance / radius): at 2.5 of 10 that is 7.5, and from the radius outwards
// nothing. A body right at the centre has no direction to go and is sent up. In the Upwards case
// half strength, 5, is split along (5, 5, 0), giving 5 * 0.7071 = 3.5355 an axis. A negative
// modifier raises the centre instead, so the push points down.
INSTANTIATE_TEST_SUITE_P(
    Falloff, ExplosionTest,
    ::testing::Values(ExplosionCase{"Centre", {0, 0, 0}, 10, 0, {0, 10, 0}},
                      ExplosionCase{"Quarter", {2.5f, 0, 0}, 10, 0, {7.5f, 0, 0}},
                      ExplosionCase{"Half", {0, 0, -5}, 10, 0, {0, 0, -5}},
                      ExplosionCase{"AtRadius", {10, 0, 0}, 10, 0, {0, 0, 0}},
                      ExplosionCase{"Beyond", {0, 12, 0}, 10, 0, {0, 0, 0}},
                      ExplosionCase{"ZeroRadiusIsFullForce", {100, 0, 0}, 0, 0, {10, 0, 0}},
                      // Centre lowered to (0, -5, 0): pushed along (5, 5, 0), falloff still from the
                      // real centre (half).
                      ExplosionCase{"Upwards", {5, 0, 0}, 10, 5, {3.5355339f, 3.5355339f, 0}},
                      ExplosionCase{
                          "NegativeUpwardsPushesDown", {5, 0, 0}, 0, -5, {7.0710678f, -7.0710678f, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct ModeCase {
    const char* Name;
    ForceMode Mode;
    float ExpectedSpeed;  // after one 0.02 s step, force 10 on mass 2
};

class ForceModeTest : public BallFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, ScalesByMassAndTimeAsTheModeSays) {
    Rigidbody& body = Ball({0, 0, 0}, 2.0f);
    body.AddForce({10, 0, 0}, GetParam().Mode);
    // Force and acceleration build up speed over time, so one step has to run before the speed is
    // read.
    Frames(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().ExpectedSpeed, 1e-4f);
}

// Worked out for force 10, mass 2 and 0.02 s: 10 / 2 * 0.02 = 0.1 with mass and time, 10 * 0.02 =
// 0.2 with time alone, 10 / 2 = 5 with mass alone, and 10 with neither.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{"Force", ForceMode::Force, 0.1f},
                                           ModeCase{"Acceleration", ForceMode::Acceleration, 0.2f},
                                           ModeCase{"Impulse", ForceMode::Impulse, 5.0f},
                                           ModeCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(BallFixture, DynamicBodiesWriteTheirPoseBackAndATransformWriteTeleports) {
    Rigidbody& body = Ball({0, 0, 0});
    body.SetVelocity({1, 0, 0});
    // Fifty steps of 0.02 s at 1 m/s make one metre, read from the transform to show that the
    // simulated pose reaches it.
    Frames(50);
    EXPECT_NEAR(body.GetTransform().Position().x, 1.0f, 1e-3f);

    // This write has to win over the simulated pose, which would otherwise be copied back over it
    // in the next frame.
    body.GetTransform().SetPosition({0, 20, 0});
    Frames(1);
    EXPECT_NEAR(body.Position().x, 0.02f, 1e-3f);  // moved from the new place, velocity kept
    EXPECT_NEAR(body.Position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(body.GetTransform().Position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f);
}

TEST_F(BallFixture, AKinematicBodyFollowsItsTransformUntilSwitchedToDynamic) {
    Rigidbody& body = Ball({0, 10, 0});
    body.SetKinematic(true);
    // Gravity is on but must have no effect until the body turns dynamic further down.
    body.SetUseGravity(true);
    Frames(10);
    EXPECT_NEAR(body.GetTransform().Position().y, 10.0f, 1e-6f);
    body.AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored while kinematic
    body.GetTransform().SetPosition({3, 10, 0});
    Frames(1);
    EXPECT_NEAR(body.Position().x, 3.0f, 1e-6f);
    EXPECT_NEAR(body.Velocity().x, 150.0f, 1e-2f);  // 3 m in a step of 0.02 s

    body.SetKinematic(false);
    Frames(10);
    EXPECT_LT(body.GetTransform().Position().y, 9.9f);
    // Ten steps at 9.81 m/s² give about -1.96 m/s. Had the earlier impulse been stored instead of
    // dropped, the body would now be flying upwards.
    EXPECT_LT(body.Velocity().y, -1.0f);

    body.SetKinematic(true);
    // Read before another frame runs, so a fall that went on after the switch would show as a
    // difference.
    const float heldAt = body.GetTransform().Position().y;
    Frames(10);
    EXPECT_NEAR(body.GetTransform().Position().y, heldAt, 1e-6f);
}

// A body's colliders: boxes of 2 m on its own object and on children, by their centres in the
// body's frame, and the middle of them all.
struct MassCase {
    const char* Name;
    std::vector<Vector3> OwnCentres;    // centres of BoxColliders on the body's object
    std::vector<Vector3> ChildCentres;  // children placed there, each with a centred box
    Vector3 Middle;
};

// Takes the middle from a table of layouts, so that colliders on the body's own object, on its
// children and on both are covered by one test body.
class CentreOfMassTest : public BallFixture, public ::testing::WithParamInterface<MassCase> {};

// Struck through the middle of its colliders, a free body moves off without turning, and its
// transform stays where it was put until then and through a kinematic switch.
TEST_P(CentreOfMassTest, ABodyTurnsAboutTheMiddleOfItsColliders) {
    const MassCase& c = GetParam();
    const Vector3 at(5, 2, -3);
    GameObject& object = Object("body", at);
    // With the body turned, an offset used in world space where the body's frame is meant would
    // put the middle in the wrong place.
    object.GetTransform().SetRotation(Quaternion::AngleAxis(30.0f, Vector3::Up));
    auto& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    for (Vector3 centre : c.OwnCentres) {
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize({2, 2, 2});
        box.SetCenter(centre);
    }
    for (Vector3 centre : c.ChildCentres) {
        GameObject& child = Object("part", Vector3::Zero);
        // Parent first, then the local pose, because local values are read against the parent. The
        // identity rotation lines the box up with the turned body.
        child.GetTransform().SetParent(&object.GetTransform());
        child.GetTransform().SetLocalPosition(centre);
        child.GetTransform().SetLocalRotation(Quaternion::Identity);
        child.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    }
    // Nothing acts on the body yet, so its pose must hold. Position means the object's origin even
    // when the centre of mass lies elsewhere; mixing up the two would shift the object by that
    // offset.
    Frames(3);
    EXPECT_NEAR(Vector3::Distance(object.GetTransform().Position(), at), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(body.Position(), at), 0.0f, 1e-5f);

    const Vector3 middle = object.GetTransform().TransformPoint(c.Middle);
    const Vector3 across = object.GetTransform().Right();
    // The ball starts 4 m from the middle. The boxes reach 1 m and the ball 0.25 m, leaving a gap
    // of 2.75 m, which at 20 m/s takes about 0.14 s. The 20 frames last 0.4 s, enough for the hit.
    Rigidbody& ball = Ball(middle - across * 4.0f);
    ball.SetVelocity(across * 20.0f);
    Frames(20);
    // Proves that the hit took place; without it a miss would pass the spin check as well.
    EXPECT_GT(Vector3::Dot(body.Velocity(), across), 5.0f);
    EXPECT_LT(body.AngularVelocity().Magnitude(), 0.05f) << "turned by a push through its middle";

    // The ball out of the way, the body stopped: a switch either way leaves it where it is.
    ball.GetTransform().SetPosition({100, 100, 100});
    // Leftover speed would carry the body on during the next frames and look like a jump caused by
    // the switch.
    body.SetVelocity(Vector3::Zero);
    body.SetAngularVelocity(Vector3::Zero);
    Frames(1);
    const Vector3 before = object.GetTransform().Position();
    body.SetKinematic(true);
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(object.GetTransform().Position(), before), 0.0f, 1e-4f);
    body.SetKinematic(false);
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(object.GetTransform().Position(), before), 0.0f, 1e-4f);
}

// The boxes are of equal size, so the middle is the mean of their centres. For the three children
// y = (0 + 0 + 2) / 3 and z = (0 + 1.5 + 0.75) / 3 = 0.75.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CentreOfMassTest,
    ::testing::Values(
        MassCase{"Centred", {{0, 0, 0}}, {}, {0, 0, 0}},
        MassCase{"RaisedAboveTheOrigin", {{0, 1, 0}}, {}, {0, 1, 0}},
        MassCase{"OnTheObjectAndAChild", {{0, 1, 0}}, {{0, 1, 1.5f}}, {0, 1, 0.75f}},
        MassCase{"OnChildrenOnly", {}, {{2, 0, 0}, {2, 0, 1.5f}, {2, 2, 0.75f}}, {2, 2.0f / 3.0f, 0.75f}}),
    [](const ::testing::TestParamInfo<MassCase>& info) { return std::string(info.param.Name); });

TEST_F(BallFixture, AKinematicBodyPushesADynamicOneWithTheVelocityOfItsMove) {
    Rigidbody& pusher = Ball({0, 0, 0});
    pusher.SetKinematic(true);
    // The gap between the two surfaces is 0.6 - 0.5 = 0.1 m, so contact comes after a few moves.
    Rigidbody& pushed = Ball({0.6f, 0, 0});
    for (int i = 0; i < 20; ++i) {
        // Moves of 0.05 m in 0.02 s make 2.5 m/s. Counting from i + 1 makes the first frame a move
        // too, and the last leaves the pusher at x = 1, so the other ball has to be beyond that.
        pusher.GetTransform().SetPosition({0.05f * static_cast<float>(i + 1), 0, 0});
        Frames(1);
    }
    EXPECT_GT(pushed.Position().x, 1.0f);
    // Carried along at the pusher's 2.5 m/s, not flung by the overlap.
    EXPECT_NEAR(pushed.Velocity().x, 2.5f, 0.25f);
}

// Move is a plain function pointer, so the lambdas in the table cannot capture anything. They work
// out the pose from the step number instead of adding to the last one.
struct KinematicMoveCase {
    const char* Name;
    // Moves the body on by one step's worth.
    void (*Move)(Rigidbody& body, int step);
    Vector3 ExpectedVelocity;
    Vector3 ExpectedAngularVelocity;  // radians a second
};

class KinematicMoveTest : public BallFixture, public ::testing::WithParamInterface<KinematicMoveCase> {};

TEST_P(KinematicMoveTest, TheBodyCarriesTheVelocityOfEachMoveAndStopsWithIt) {
    const KinematicMoveCase& c = GetParam();
    Rigidbody& body = Ball({0, 0, 0});
    body.SetKinematic(true);
    // Lets the body rest for a frame as kinematic, so that the first move is measured from a
    // settled pose.
    Frame();
    for (int step = 1; step <= 5; ++step) {
        c.Move(body, step);
        Frame();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(body.Velocity()[axis], c.ExpectedVelocity[axis], 1e-3f) << "step " << step;
            EXPECT_NEAR(body.AngularVelocity()[axis], c.ExpectedAngularVelocity[axis], 1e-3f)
                << "step " << step;
        }
    }
    // With no move in this frame both velocities must drop to zero. A value left over would go on
    // pushing whatever the body touches.
    Frame();
    EXPECT_EQ(body.Velocity(), Vector3::Zero);
    EXPECT_EQ(body.AngularVelocity(), Vector3::Zero);
}

// The expected velocity is the change in pose over one step: 0.1 / 0.02 = 5 and 0.4 / 0.02 = 20.
// For the turn, 2 degrees are 0.0349 radians, and 0.0349 / 0.02 = 1.745.
INSTANTIATE_TEST_SUITE_P(
    Moves, KinematicMoveTest,
    ::testing::Values(
        KinematicMoveCase{"ByTheTransform",
                          [](Rigidbody& body, int step) {
                              body.GetTransform().SetPosition({0.1f * static_cast<float>(step), 0, 0});
                          },
                          {5, 0, 0},
                          {0, 0, 0}},
        KinematicMoveCase{"ByMovePosition",
                          [](Rigidbody& body, int step) {
                              body.MovePosition({0, 0, -0.4f * static_cast<float>(step)});
                          },
                          {0, 0, -20},
                          {0, 0, 0}},
        KinematicMoveCase{"ByMoveRotation",
                          [](Rigidbody& body, int step) {
                              body.MoveRotation(Quaternion::Euler({0, 2.0f * static_cast<float>(step), 0}));
                          },
                          {0, 0, 0},
                          {0, 1.7453293f, 0}},  // 2 degrees in 0.02 s
        KinematicMoveCase{"TwiceBeforeOneStep",
                          [](Rigidbody& body, int step) {
                              body.MovePosition({0, 0.05f * static_cast<float>(step), 0});
                              // Hands the first move over before the second is made. Velocity must
                              // still span the whole way since the last step: in step 1 that is
                              // 0.1 m, or 5 m/s, while counting from the pose just synced would
                              // give 0.05 m and 2.5 m/s.
                              Physics::SyncTransforms();
                              body.MovePosition({0, 0.1f * static_cast<float>(step), 0});
                          },
                          {0, 5, 0},
                          {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Moves its kinematic body along x at a steady speed, in the frame or in the fixed step, and
// notes the body's velocity as each fixed step begins (that of the step before).
class SteadyMover final : public Component {
public:
    // Chooses which of the two callbacks below makes the move; the other leaves the position
    // alone.
    bool InFixedStep = false;
    float Speed = 2.0f;
    std::vector<float> Velocities;

protected:
    void OnFrame() override {
        if (!InFixedStep) Move(Time::Current().DeltaTime());
    }
    void OnFixedStep() override {
        auto* body = GetGameObject().GetComponent<Rigidbody>();
        if (!body) return;  // on its way out
        // Noted before this step's own move, so that an entry never mixes in a move not yet
        // simulated.
        Velocities.push_back(body->Velocity().x);
        if (InFixedStep) Move(Time::Current().FixedDeltaTime());
    }

private:
    // Starts from the transform's current position, not from a stored one. When several frames
    // fall between two steps, their moves add up only if the transform already shows the earlier
    // ones.
    void Move(double seconds) {
        auto* body = GetGameObject().GetComponent<Rigidbody>();
        if (body)
            body->MovePosition(GetTransform().Position() +
                               Vector3(Speed * static_cast<float>(seconds), 0, 0));
    }
};

TEST_F(BallFixture, AKinematicBodyCarriesTheVelocityOfItsMoveAtEveryFrameRate) {
    struct Case {
        double FramesPerSecond;
        bool InFixedStep;
    };
    // With 50 steps a second, frames and steps rarely line up. At 30 fps some frames run two
    // steps, which must share one move; at 120 fps two or three frames pass for one step, which
    // must carry their sum.
    const Case cases[] = {{30, false}, {60, false}, {45, false}, {120, false}, {30, true}, {60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.FramesPerSecond << " fps, moved in the "
                                        << (c.InFixedStep ? "fixed step" : "frame"));
        Rigidbody& pusher = Ball({0, 0, 0});
        pusher.SetKinematic(true);
        auto& mover = pusher.GetGameObject().AddComponent<SteadyMover>();
        // Set before the first frame runs, so no move is made in the wrong callback.
        mover.InFixedStep = c.InFixedStep;
        Rigidbody& crate = Ball({0.6f, 0, 0});
        // About 1.5 s, or 75 steps, which clears the check for more than 60 entries. The frame
        // count is cut to a whole number: 67.5 becomes 67 at 45 fps.
        Frames(static_cast<int>(1.5 * c.FramesPerSecond), 1.0 / c.FramesPerSecond);
        // Every step after the first few carries the 2 m/s of the move: none 0, none double.
        ASSERT_GT(mover.Velocities.size(), 60u);
        for (std::size_t i = 3; i < mover.Velocities.size(); ++i)
            ASSERT_NEAR(mover.Velocities[i], 2.0f, 0.05f) << "step " << i;
        // Pushed along at the speed it moves, never faster: still near touching (0.5 apart)
        // after more than a second of pushing.
        EXPECT_NEAR(crate.Velocity().x, 2.0f, 0.1f);
        EXPECT_LT(crate.Position().x - pusher.Position().x, 0.7f);
        // The next case puts new balls in the same places, so the old ones have to go first, and
        // the extra frame lets the removal take effect.
        Destroy(pusher.GetGameObject());
        Destroy(crate.GetGameObject());
        Frame();
    }
}

// The expected vectors work as switches, not as amounts: 0 means that the axis must stay still,
// and any other value just that it must not be still.
struct FreezeCase {
    const char* Name;
    RigidbodyConstraints Constraints;
    Vector3 Velocity;
    Vector3 AngularVelocity;
    Vector3 ExpectedVelocity;
    Vector3 ExpectedAngularVelocity;
};

class FreezeTest : public BallFixture, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesNeitherMoveNorTurn) {
    const FreezeCase& c = GetParam();
    Rigidbody& body = Ball({0, 0, 0});
    body.SetConstraints(c.Constraints);
    // Gravity gives the y axis something to resist. It is why None expects movement in y although
    // the starting velocity has none, and why PositionY tests a real pull.
    body.SetUseGravity(true);
    // Goes through the force path, so the constraints have to hold against pushes as well as
    // against speeds set directly.
    body.AddForce(c.Velocity, ForceMode::VelocityChange);
    body.AddExplosionForce(0, Vector3::Zero, 0);  // a zero push must not unfreeze anything
    body.SetAngularVelocity(c.AngularVelocity);
    Frames(5);
    const Vector3 v = body.Velocity();
    const Vector3 w = body.AngularVelocity();
    const Vector3 position = body.GetTransform().Position();
    for (int axis = 0; axis < 3; ++axis) {
        // Position is checked along with velocity, since a body could creep along a frozen axis
        // and still report a speed of zero.
        if (c.ExpectedVelocity[axis] == 0.0f) {
            EXPECT_NEAR(v[axis], 0.0f, 1e-5f) << "axis " << axis;
            EXPECT_NEAR(position[axis], 0.0f, 1e-5f) << "axis " << axis;
        } else {
            EXPECT_NE(v[axis], 0.0f) << "axis " << axis;
        }
        if (c.ExpectedAngularVelocity[axis] == 0.0f)
            EXPECT_NEAR(w[axis], 0.0f, 1e-5f) << "axis " << axis;
        else
            EXPECT_NE(w[axis], 0.0f) << "axis " << axis;
    }
}

using C = RigidbodyConstraints;
INSTANTIATE_TEST_SUITE_P(
    Axes, FreezeTest,
    ::testing::Values(FreezeCase{"None", C::None, {1, 0, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
                      FreezeCase{"PositionX", C::FreezePositionX, {1, 0, 1}, {0, 0, 0}, {0, 1, 1}, {0, 0, 0}},
                      FreezeCase{"PositionY", C::FreezePositionY, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {0, 0, 0}},
                      FreezeCase{"RotationXZ",
                                 C::FreezeRotationX | C::FreezeRotationZ,
                                 {0, 0, 0},
                                 {1, 1, 1},
                                 {0, 1, 0},
                                 {0, 1, 0}},
                      FreezeCase{"All", C::FreezeAll, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhysicsFixture, ABodyFrozenInPositionStillMeetsWhatItTurnsInto) {
    // A bar turning about its centre, held in place, swings into a post.
    GameObject& bar = Box("bar", Vector3::Zero, Kind::Dynamic, false, {4, 0.2f, 0.2f});
    auto& body = *bar.GetComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezePosition);
    Box("post", {0, 0, 1.5f}, Kind::Static, false, {0.3f, 1, 0.3f});
    auto& contacts = Record(bar);
    Frame();
    // A positive turn about y carries the end at x = -2 towards +z, where the post stands.
    // Unhindered it would point straight at the post after a quarter turn, in about 0.52 s of the
    // 1 s run.
    body.SetAngularVelocity({0, 3, 0});
    Frames(50);  // a free bar would turn 3 radians, its end through the post
    // Comparing the whole list also shows that the contact began once and did not flicker on and
    // off.
    EXPECT_EQ(contacts.Events, std::vector<std::string>{"collision post"});
    // The end that swung towards the post is still on its near side, turned back.
    const Vector3 end = bar.GetTransform().Rotation() * Vector3(-2, 0, 0);
    EXPECT_LT(end.x, -0.1f);
    EXPECT_LT(body.AngularVelocity().y, 1.0f);
    // The post pushes back on the bar, yet the frozen centre must not give way; only the spin may
    // change.
    EXPECT_EQ(bar.GetTransform().Position(), Vector3::Zero);
    EXPECT_EQ(body.Velocity(), Vector3::Zero);
}

TEST_F(BallFixture, GravityFollowsTheBodySwitchAndTheWorldSetting) {
    Rigidbody& floating = Ball({0, 0, 0});
    Rigidbody& falling = Ball({5, 0, 0});
    falling.SetUseGravity(true);
    Frames(10);
    EXPECT_EQ(floating.GetTransform().Position(), Vector3::Zero);
    // Ten steps at 9.81 m/s² give about 1.96 m/s, so 1.5 leaves some margin.
    EXPECT_LT(falling.Velocity().y, -1.5f);

    Physics::SetGravity({0, 0, 9.81f});
    EXPECT_EQ(Physics::Gravity(), Vector3(0, 0, 9.81f));
    // Kept to show that the new gravity replaces the old one: the downward speed already gained
    // stays but must not grow.
    const float vy = falling.Velocity().y;
    Frames(10);
    EXPECT_GT(falling.Velocity().z, 1.5f);
    EXPECT_NEAR(falling.Velocity().y, vy, 1e-3f);
    EXPECT_EQ(floating.Velocity(), Vector3::Zero);
}

TEST_F(BallFixture, DeactivatedOrDisabledBodiesAndCollidersLeaveTheWorld) {
    Rigidbody& body = Ball({0, 0, 5});
    body.SetVelocity({1, 0, 0});
    RaycastHit hit;
    ASSERT_EQ(World().BodyCount(), 1u);
    // The ball is 5 m ahead on the ray's path. This hit makes the later misses meaningful.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));

    body.GetGameObject().SetActive(false);
    // No frame has run since the switch, so leaving the world has to happen at once, for the body
    // count and for raycasts.
    EXPECT_EQ(World().BodyCount(), 0u);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    Frames(5);
    // At its 1 m/s the body would have drifted 0.1 m in these five frames had it still been
    // simulated.
    EXPECT_EQ(body.GetTransform().Position(), Vector3(0, 0, 5));

    body.GetGameObject().SetActive(true);
    EXPECT_EQ(World().BodyCount(), 1u);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f);  // kept while out of the world

    // Here the object and its body stay active; turning off the collider alone must hide it from
    // the ray.
    body.GetGameObject().GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));

    Destroy(body.GetGameObject());
    // Destruction is given a frame before the count is read.
    Frames(1);
    EXPECT_EQ(World().BodyCount(), 0u);
}

TEST_F(PhysicsFixture, ACollidersBodyIsFoundOnItsObjectOrAParentAndFollowsBodiesComingAndGoing) {
    GameObject& piece = Object("piece", {0, 5, 0});
    auto& collider = piece.AddComponent<BoxCollider>();
    // Neither the object nor a parent has a body yet.
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);

    // The body arrives after the collider, so the existing collider has to be attached to it
    // afresh.
    auto& body = piece.AddComponent<Rigidbody>();
    body.SetMass(4);
    EXPECT_EQ(collider.AttachedRigidbody(), &body);
    Frames(10);
    EXPECT_LT(piece.GetTransform().Position().y, 4.9f);  // the piece falls with its new body

    GameObject& root = Object("root", {0, 0, 0});
    auto& rootBody = root.AddComponent<Rigidbody>();
    // Kinematic, so that the root does not fall and take the piece along.
    rootBody.SetKinematic(true);
    piece.GetTransform().SetParent(&root.GetTransform());
    body.SetEnabled(false);
    // The parent's body was there first; the collider reaches it once its own body leaves.
    EXPECT_EQ(collider.AttachedRigidbody(), &rootBody);
    // The nearer body takes the collider back from the parent's, so the order in which bodies
    // appear does not decide the owner.
    body.SetEnabled(true);
    EXPECT_EQ(collider.AttachedRigidbody(), &body);
}

TEST_F(PhysicsFixture, AConvexMeshBodyComesToRestOnATriangleTerrain) {
    GameObject& terrain = Object("terrain", {0, 0, 0});
    // A flat square of 20 m made of two triangles. Their corners are ordered so that the cross
    // product of their edges points up, towards the falling rock.
    terrain.AddComponent<MeshCollider>().SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                                 {0, 2, 1, 0, 3, 2});
    GameObject& rock = Object("rock", {0, 2, 0});
    rock.AddComponent<Rigidbody>();
    auto& hull = rock.AddComponent<MeshCollider>();
    // Switched on before the mesh is set, since a mesh that is not convex draws a warning when its
    // object has a body.
    hull.SetConvex(true);
    hull.SetMesh({{-0.5f, -0.5f, -0.5f},
                  {0.5f, -0.5f, -0.5f},
                  {0.5f, -0.5f, 0.5f},
                  {-0.5f, -0.5f, 0.5f},
                  {0, 0.5f, 0}});
    auto& record = Record(rock);
    // Three seconds. The rock's base starts 1.5 m up and lands after about 0.55 s, which leaves
    // time to settle. The base is 0.5 below the origin, hence the resting height of 0.5.
    Frames(150);
    EXPECT_NEAR(rock.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_EQ(record.Events, std::vector<std::string>{"collision terrain"});
}

TEST_F(PhysicsFixture, BadBodyAndMeshDataAreLogged) {
    ScopedLogCapture log;
    GameObject& object = Object("thing", {0, 0, 0});
    auto& body = object.AddComponent<Rigidbody>();
    body.SetMass(0);
    // The zero is refused and the mass stays at 1, as it was before the call.
    EXPECT_EQ(body.Mass(), 1.0f);
    EXPECT_TRUE(log->Contains(LogType::Error, "mass"));

    GameObject& level = Object("level", {0, 0, 0});
    // Three corners allow the indices 0 to 2, so 7 points past the end.
    level.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    EXPECT_TRUE(log->Contains(LogType::Error, "out of range"));

    GameObject& wheel = Object("wheel", {0, 0, 0});
    wheel.AddComponent<Rigidbody>();
    // The indices are valid this time; the complaint is about a mesh not marked convex under a
    // body, and it is a warning, not an error.
    wheel.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {0, 1, 2});
    EXPECT_TRUE(log->Contains(LogType::Warning, "convex"));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// Sets fields on a body and three kinds of collider, copies the object and reads the same fields
// from the copy. The floats are compared exactly, because a copied value has no rounding to
// excuse.
TEST_F(PhysicsFixture, InstantiateCopiesTheAuthoredPhysicsFields) {
    GameObject& original = Object("original", {0, 0, 0});
    auto& body = original.AddComponent<Rigidbody>();
    body.SetMass(3);
    body.SetKinematic(true);
    body.SetUseGravity(false);
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    auto& box = original.AddComponent<BoxCollider>();
    box.SetSize({2, 3, 4});
    box.SetCenter({0, 1, 0});
    box.SetTrigger(true);
    auto& capsule = original.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.5f);
    capsule.SetDirection(CapsuleCollider::Axis::Z);
    // Convex is set with no mesh given, so the flag has to be copied on its own account.
    original.AddComponent<MeshCollider>().SetConvex(true);

    GameObject& copy = Instantiate(original);
    const auto* copiedBody = copy.GetComponent<Rigidbody>();
    EXPECT_EQ(copiedBody->Mass(), 3.0f);
    EXPECT_TRUE(copiedBody->IsKinematic());
    EXPECT_FALSE(copiedBody->UseGravity());
    EXPECT_EQ(copiedBody->Constraints(), RigidbodyConstraints::FreezeRotation);
    const auto* copiedBox = copy.GetComponent<BoxCollider>();
    EXPECT_EQ(copiedBox->Size(), Vector3(2, 3, 4));
    EXPECT_EQ(copiedBox->Center(), Vector3(0, 1, 0));
    EXPECT_TRUE(copiedBox->IsTrigger());
    const auto* copiedCapsule = copy.GetComponent<CapsuleCollider>();
    EXPECT_EQ(copiedCapsule->Radius(), 0.3f);
    EXPECT_EQ(copiedCapsule->Height(), 1.5f);
    EXPECT_EQ(copiedCapsule->Direction(), CapsuleCollider::Axis::Z);
    EXPECT_TRUE(copy.GetComponent<MeshCollider>()->Convex());
    // The copy's body joins the world beside the original without a frame being run.
    EXPECT_EQ(World().BodyCount(), 2u);
}

}  // namespace
}  // namespace engine::test
