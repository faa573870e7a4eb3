/*
 * Checks the vehicles and shooters of the road fight and the health bars they borrow. Most tests
 * start the packaged level through BonusFixture, run a frame, then take a car or character from
 * the mode and hit it, turn it or set its clock. ParkedCarTest stops the car's spline follower, so
 * that the turns and speeds it reads come from the test and not from the path. The angle test
 * needs no scene, and the bar test makes only the scene's singletons.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SplineFollower.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/FuryRoadEnemyCharacterAttackerController.h"
#include "game/combat/FuryRoadEnemyVehicleBehaviour.h"
#include "game/combat/FuryRoadPlayerVehicleBehaviour.h"
#include "game/combat/HealthBarContainer.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/PlayerBehaviourBase.h"
#include "tests/game/combat/BonusFixture.h"

namespace game::test {
namespace {

using ChaseCarTest = BonusFixture;

struct AngleCase {
    engine::Vector3 From;
    engine::Vector3 To;
    float Degrees;
};

// Positive is a turn to the right, and straight back counts as +180. Length does not matter:
// (0,0,2) to (1,0,1) is 45 degrees. A zero vector has no direction and gives 0.
TEST_F(ChaseCarTest, SignedAngleAboutTheUpAxis) {
    const AngleCase cases[] = {
        {engine::Vector3::Forward, engine::Vector3::Right, 90.0f},
        {engine::Vector3::Forward, engine::Vector3::Left, -90.0f},
        {engine::Vector3::Forward, engine::Vector3::Forward, 0.0f},
        {engine::Vector3::Forward, engine::Vector3::Back, 180.0f},
        {engine::Vector3::Zero, engine::Vector3::Right, 0.0f},
        {engine::Vector3(0, 0, 2), engine::Vector3(1, 0, 1), 45.0f},
    };
    for (const AngleCase& angle : cases)
        EXPECT_NEAR(ChaseVehicleBehaviour::SignedAngle(angle.From, angle.To), angle.Degrees, 1e-3f)
            << angle.From.x << "," << angle.From.z << " to " << angle.To.x << "," << angle.To.z;
}

// A road-fight enemy car parked off its path, turned by hand between frames.
class ParkedCarTest : public ChaseCarTest {
protected:
    // The ranges are set here so that the expected speeds do not hang on the values in the
    // packaged level.
    void SetUp() override {
        FuryRoadMode& mode = StartFuryRoad();
        Frame();
        Car = mode.EnemyVehicles()[0].Get();
        Follower = Car->SplineController();
        Follower->Stop();
        Car->wheelRotationRange = {10.0f, 14.0f};
        Car->speedRange = {8.0f, 20.0f};
    }
    FuryRoadEnemyVehicleBehaviour* Car = nullptr;
    engine::SplineFollower* Follower = nullptr;
};

TEST_F(ParkedCarTest, SpeedFallsWithTheTurnOfTheFrame) {
    struct SpeedCase {
        float TurnDegrees;
        float Speed;
    };
    // Speed falls evenly from 20 to 8 over the 4 degrees between 10 and 14: a turn of 2 gives 20 -
    // 2/4 * 12 = 14. The side of the turn does not count, so -4 gives 8, and a turn of 30 stays at
    // the lower end.
    for (const SpeedCase& speed : {SpeedCase{0, 20}, SpeedCase{2, 14}, SpeedCase{-4, 8}, SpeedCase{30, 8}}) {
        // A frame without a turn goes first, so that the next one measures this row's rotation
        // alone.
        Frame();
        Car->GetTransform().Rotate(engine::Vector3(0, speed.TurnDegrees, 0));
        Frame();
        EXPECT_NEAR(Follower->Speed, speed.Speed, 1e-3f) << speed.TurnDegrees;
    }
}

TEST_F(ParkedCarTest, BrakingRateDependsOnWhetherTheCarIsDestroyed) {
    // From the top speed of 20 a live car needs twice this time to stop, and a destroyed one needs
    // it once.
    const float stop = Car->Level()->VictoryStopDuration();
    Follower->Speed = 20.0f;
    Car->ToggleDeceleration(true);
    Frame();
    EXPECT_NEAR(Follower->Speed, 20.0f - 20.0f / (2 * stop) * FrameStep, 1e-3f);
    Car->GetHit(1000);
    // Back to 20, so that both rates are measured over one frame from the same speed.
    Follower->Speed = 20.0f;
    Frame();
    EXPECT_NEAR(Follower->Speed, 20.0f - 20.0f / stop * FrameStep, 1e-3f);
    // The cast drops a part frame, so two more frames carry the car past the end of braking. The
    // speed must then be exactly zero, not below it.
    Frames(static_cast<int>(stop / FrameStep) + 2);
    EXPECT_EQ(Follower->Speed, 0.0f);
}

TEST_F(ParkedCarTest, HitsRaiseTheMarkerAndDamageOnlyALiveCar) {
    std::vector<engine::Vector3> marks;
    int rekt = 0;
    // These events are shared by all vehicles and outlive the test, so the listeners have to be
    // gone before the locals they capture.
    Listening hits(FuryRoadVehicleBehaviour::Hit(), [&](engine::Vector3 at) { marks.push_back(at); });
    Listening losses(FuryRoadVehicleBehaviour::Rekt(), [&](FuryRoadVehicleBehaviour&) { ++rekt; });
    const int start = Car->Health;
    // A hit without a position does its damage but raises no marker.
    Car->GetHit(10);
    EXPECT_EQ(Car->Health, start - 10);
    EXPECT_TRUE(marks.empty());
    // The bar shows the share of health left, and is read before the fatal hit because the car has
    // no bar after it.
    EXPECT_FLOAT_EQ(Car->Bar()->Value(), static_cast<float>(start - 10) / start);
    Car->GetHit(1000, engine::Vector3(1, 2, 3));
    EXPECT_EQ(marks.size(), 1u);
    EXPECT_TRUE(Car->IsRekt());
    EXPECT_EQ(Car->Bar(), nullptr) << "a destroyed car gives its bar back";
    const int left = Car->Health;
    // A wreck still shows where it was hit, but loses no more health and does not report its loss
    // again.
    Car->GetHit(1000, engine::Vector3(1, 2, 3));
    EXPECT_EQ(marks.size(), 2u);
    EXPECT_EQ(Car->Health, left);
    EXPECT_EQ(rekt, 1);
}

TEST_F(ChaseCarTest, ACharacterShootsEffectsWhileThePlayerIsNear) {
    FuryRoadMode& mode = StartFuryRoad();
    Frame();
    auto* character = mode.EnemyCharacter()[0].Get();
    auto& animator = *character->GetGameObject().GetComponent<engine::Animator>();
    ASSERT_TRUE(character->InRange());
    EXPECT_TRUE(animator.GetBool("InRange"));
    // Fills the shot clock by hand, so the next frame fires without waiting; firing sets the clock
    // back to near zero.
    character->SetTimeSinceLastShoot(5.0f);
    Frame();
    EXPECT_LT(character->TimeSinceLastShoot(), 0.05f) << "a full shot clock fires at once";
    EXPECT_TRUE(character->GetTransform()
                    .Find("Muzzle")
                    ->GetGameObject()
                    .GetComponent<engine::ParticleSystem>()
                    ->IsPlaying());
    EXPECT_EQ(mode.Player()->Health, 100) << "the shots are effects only";
    // The animator gets a few frames to reach the shooting state.
    Frames(5);
    EXPECT_EQ(animator.CurrentStateName(), "Shooting");
}

TEST_F(ChaseCarTest, ADeadCharacterFallsAsARagDoll) {
    FuryRoadMode& mode = StartFuryRoad();
    Frame();
    auto* character = mode.EnemyCharacter()[0].Get();
    EXPECT_EQ(character->ParentTransform()->Name(), "Shooter");
    // Health starts at 100, so 60 leaves 40 and a bar at 0.4.
    character->GetHit(60);
    EXPECT_FALSE(character->IsDead());
    EXPECT_FLOAT_EQ(character->Bar()->Value(), 0.4f);
    character->GetHit(60);
    EXPECT_TRUE(character->IsDead());
    // Death sets health to -1 and does not keep the sum, which would be 40 - 60 = -20. Later hits,
    // however large, leave it there.
    EXPECT_EQ(character->Health, -1);
    EXPECT_EQ(character->GetTransform().Parent(), &mode.GetTransform())
        << "out of its car, still in the level";
    EXPECT_EQ(character->Bar(), nullptr);
    auto* body = character->GetGameObject().GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());
    EXPECT_FALSE(character->GetGameObject().GetComponent<engine::Animator>()->Enabled());
    character->GetHit(INT_MAX);
    EXPECT_EQ(character->Health, -1);
}

TEST_F(ChaseCarTest, OneBarPerOwnerBackToThePool) {
    // No level is started here, so the pool that lends out the bars has to be made first.
    MakeScene();
    auto barTemplate = Load("UI/ChaseHealthBar");
    engine::GameObject& owner = engine::GameObject::Create("Owner");
    auto* container = HealthBarContainer::Instance();
    ISliderView* bar = container->RequestHealthBar(owner, *barTemplate);
    ASSERT_NE(bar, nullptr);
    // Asking again for the same owner gives the bar it already has and takes no second one.
    EXPECT_EQ(container->RequestHealthBar(owner, *barTemplate), bar);
    // The view interface does not lead to the game object, so the cast goes across to the
    // component that implements it.
    auto& barObject = dynamic_cast<engine::Component*>(bar)->GetGameObject();
    EXPECT_TRUE(barObject.GetTransform().IsChildOf(container->GetTransform()));
    container->DisposeHealthBar(owner);
    EXPECT_EQ(container->BarOf(owner), nullptr);
    EXPECT_FALSE(barObject.ActiveSelf());
    EXPECT_TRUE(barObject.GetTransform().IsChildOf(ObjectPool::Instance()->GetTransform()));
    container->DisposeHealthBar(owner);  // no bar: nothing happens
    engine::GameObject& other = engine::GameObject::Create("Other");
    // The same pointer comes back for another owner, so nobody may hold on to a bar after giving
    // it up.
    EXPECT_EQ(container->RequestHealthBar(other, *barTemplate), bar) << "the pool hands the bar out again";
}

}  // namespace
}  // namespace game::test
