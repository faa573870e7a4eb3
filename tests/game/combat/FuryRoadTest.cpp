/*
 * Plays the road fight from its start to its completion: the player's car follows a spline while
 * three enemy cars and their characters are destroyed around it. StartFuryRoad builds the mode,
 * the helpers force events such as a kill or the road's end, and frames are then stepped so that
 * ramps, blasts and destruction can run. Results are read from the mode and from the fixture,
 * which collects completions, kill counts and stored texts. The fight ends by the third kill or by
 * the road's end, and whichever comes first must complete it a single time.
 */
#include <gtest/gtest.h>

#include "engine/animation/SplineFollower.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/combat/FuryRoadEnemyCharacterAttackerController.h"
#include "game/combat/FuryRoadEnemyVehicleBehaviour.h"
#include "game/combat/FuryRoadPlayerVehicleBehaviour.h"
#include "game/combat/HealthSliderView.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/combat/ShownCarsList.h"
#include "game/combat/TankBodyBehaviour.h"
#include "tests/game/combat/BonusFixture.h"

namespace game::test {
namespace {

class FuryRoadTest : public BonusFixture {
protected:
    // 1000 is far above a car's 92 health, so one hit is enough whatever damage came before.
    void Kill(FuryRoadMode& mode, int index) { mode.EnemyVehicles()[index]->GetHit(1000); }
    // Every enemy car parked far away (after the first frame, which starts the followers).
    void SendEnemiesAway(FuryRoadMode& mode) {
        Frame();
        for (const auto& car : mode.EnemyVehicles()) {
            // The follower is stopped first, or it would move the car back onto its spline on the
            // next frame.
            car->SplineController()->Stop();
            car->GetTransform().SetPosition(engine::Vector3(500, 0, 0));
        }
    }
    // Puts the car just short of the end and lets the follower cross it by its own movement, so
    // the end is noticed as it would be in play.
    void ReachRoadEnd(FuryRoadMode& mode) {
        mode.PlayerCar()->PlayerSplineController()->SetPosition(0.9999f);
        Frames(2);
    }
    // The division is cut to a whole number, so the 2 makes up for the lost fraction and leaves a
    // frame in hand: 50.7 frames would become 50 and then 52.
    int StopFrames(const FuryRoadMode& mode) const {
        return static_cast<int>(mode.VictoryStopDuration() / FrameStep) + 2;
    }
};

// Each car gets an equal share of 92, which makes 276 for the three. The gunner is named after the
// selected weapon, with the suffix that instantiation adds.
TEST_F(FuryRoadTest, ThreeCarsShareTheHealthPool) {
    FuryRoadMode& mode = StartFuryRoad();
    EXPECT_EQ(mode.EnemyCount(), 3);
    ASSERT_EQ(mode.EnemyVehicles().size(), 3u);
    for (const auto& car : mode.EnemyVehicles()) {
        EXPECT_EQ(car->Health, 92);
        ASSERT_NE(car->Bar(), nullptr);
        EXPECT_FLOAT_EQ(car->Bar()->Value(), 1.0f);
    }
    for (const auto& character : mode.EnemyCharacter()) EXPECT_NE(character->Bar(), nullptr);
    ASSERT_NE(mode.Player(), nullptr);
    EXPECT_EQ(mode.Player()->GetGameObject().Name(), "Gunner-antitank_lance(Clone)");
}

// The packaged bars: the cars' widened, the characters' narrowed, each filled by its owner's
// share of health as the hits come.
TEST_F(FuryRoadTest, TheBarsAreWidenedForCarsAndFollowTheirDamage) {
    FuryRoadMode& mode = StartFuryRoad();
    // The bar is known by its view interface, which has no transform, so it is cast across to the
    // component behind it. The cast is dereferenced unchecked; callers must assert that the bar
    // exists first.
    auto scaleOf = [](ISliderView* bar) {
        return dynamic_cast<engine::Component*>(bar)->GetTransform().LocalScale().x;
    };
    // Returns -1 for another kind of view or a missing fill, a value no real fill has, so the
    // comparison fails instead of crashing.
    auto fillOf = [](ISliderView* bar) {
        auto* view = dynamic_cast<HealthSliderView*>(bar);
        return view && view->fill ? view->fill->FillAmount() : -1.0f;
    };
    for (const auto& car : mode.EnemyVehicles()) {
        ASSERT_NE(car->Bar(), nullptr);
        EXPECT_FLOAT_EQ(scaleOf(car->Bar()), 1.5f);
        // A quarter of 92 is exactly 23, leaving 69/92 = 0.75 with no rounding. The value is
        // checked both in the view and in the image that shows it.
        car->ReceiveDamage(car->InitialHealth / 4);
        EXPECT_FLOAT_EQ(car->Bar()->Value(), 0.75f);
        EXPECT_FLOAT_EQ(fillOf(car->Bar()), 0.75f);
    }
    for (const auto& character : mode.EnemyCharacter()) {
        ASSERT_NE(character->Bar(), nullptr);
        EXPECT_FLOAT_EQ(scaleOf(character->Bar()), 1.0f / 1.5f);
        character->GetHit(character->InitialHealth / 2);
        EXPECT_FLOAT_EQ(fillOf(character->Bar()), 0.5f);
    }
}

// One way for the fight to end: what is done to the mode, then what is expected of it. Name labels
// the failure messages.
struct EndCase {
    const char* Name;
    int Kills;
    bool RoadEnd;
    int GroundKills;
    // Whether the win waits for the car to stop.
    bool Stops;
};

TEST_F(FuryRoadTest, KillsOrTheRoadsEndCompleteExactlyOnce) {
    const EndCase cases[] = {
        {"ThirdKill", 3, false, 3, true},
        {"RoadEndAfterTheThirdKill", 3, true, 3, true},
        {"RoadEndFirst", 1, true, 1, false},
        {"RoadEndWithoutKills", 0, true, 0, false},
    };
    for (const EndCase& end : cases) {
        // The fixture outlives the loop's turns, so what the previous case left is cleared. The
        // history starts as a blank text, which makes it visible that the finish writes an empty
        // list over it.
        Completions.clear();
        Bonus.GroundKills = 0;
        Bonus.Texts[FuryRoadMode::HISTORY_KEY] = " ";
        FuryRoadMode& mode = StartFuryRoad();
        Frames(3);
        for (int i = 0; i < end.Kills; ++i) Kill(mode, i);
        // After a third kill the fight is already finished, so reaching the end as well must not
        // complete it again.
        if (end.RoadEnd) ReachRoadEnd(mode);
        EXPECT_TRUE(mode.IsFinished()) << end.Name;
        EXPECT_TRUE(mode.Player()->Stopped) << end.Name;
        // The road's end reports the win at once, while a third kill holds it back until the car
        // has stopped.
        EXPECT_EQ(Completions.empty(), end.Stops) << end.Name;
        Frames(StopFrames(mode));
        // Compares the whole list, so a missing, repeated or lost result would each fail.
        EXPECT_EQ(Completions, std::vector<bool>{true}) << end.Name;
        EXPECT_EQ(Bonus.GroundKills, end.GroundKills) << end.Name;
        EXPECT_EQ(Bonus.Texts[FuryRoadMode::HISTORY_KEY], R"({"indices":[]})") << end.Name;
        if (end.Stops) {
            EXPECT_EQ(mode.PlayerCar()->PlayerSplineController()->Speed, 0.0f) << end.Name;
        }
        // Destruction takes effect as the frame runs, so the next case starts without this mode.
        engine::Destroy(mode.GetGameObject());
        Frame();
    }
}

TEST_F(FuryRoadTest, TheRoadsEndGivesBackEveryBar) {
    FuryRoadMode& mode = StartFuryRoad();
    Frames(3);
    ReachRoadEnd(mode);
    for (const auto& car : mode.EnemyVehicles()) EXPECT_EQ(car->Bar(), nullptr);
    for (const auto& character : mode.EnemyCharacter()) EXPECT_EQ(character->Bar(), nullptr);
}

TEST_F(FuryRoadTest, TearingTheLevelDownGivesBackItsBars) {
    FuryRoadMode& mode = StartFuryRoad();
    Frames(3);
    // These references turn empty when their object is destroyed, which tells a bar returned to
    // the pool from one that went down with the level. They are taken beforehand, as the cars that
    // lead to the bars will be gone.
    std::vector<engine::Ref<engine::GameObject>> bars;
    for (const auto& car : mode.EnemyVehicles())
        bars.emplace_back(&dynamic_cast<engine::Component*>(car->Bar())->GetGameObject());
    for (const auto& character : mode.EnemyCharacter())
        bars.emplace_back(&dynamic_cast<engine::Component*>(character->Bar())->GetGameObject());
    engine::Destroy(mode.GetGameObject());
    Frame();
    for (const auto& bar : bars) {
        ASSERT_TRUE(bar);
        EXPECT_FALSE(bar->ActiveSelf()) << "back in the pool";
    }
}

TEST_F(FuryRoadTest, TheArmouredCarBreaksUpWithItsOwnMass) {
    FuryRoadMode& mode = StartFuryRoad();
    Frames(3);
    for (const auto& car : mode.EnemyVehicles()) {
        // The cars have different bodies, so the cast picks out the armoured one. The test returns
        // at the first match, and reaching the end of the loop counts as a failure so that it
        // cannot pass without checking anything.
        auto* tank = dynamic_cast<TankBodyBehaviour*>(car->CarBody());
        if (!tank) continue;
        auto* own = car->GetGameObject().GetComponent<engine::Rigidbody>();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(tank->Body(), own) << "linked to the car's rigid body";
        return;
    }
    ADD_FAILURE() << "the road fight has no armoured car";
}

TEST_F(FuryRoadTest, ACarsBlastKillsTheCharacterBesideIt) {
    FuryRoadMode& mode = StartFuryRoad();
    Frames(3);
    // The blast reaches the character in the frame after the kill. Its health ends at exactly -1,
    // while the second character is out of reach and lives.
    Kill(mode, 0);
    Frame();
    EXPECT_TRUE(mode.EnemyCharacter()[0]->IsDead());
    EXPECT_EQ(mode.EnemyCharacter()[0]->Health, -1);
    EXPECT_FALSE(mode.EnemyCharacter()[1]->IsDead()) << "more than 10 units away";

    // Out of its car, but it goes with the level.
    engine::Ref<engine::GameObject> killed(&mode.EnemyCharacter()[0]->GetGameObject());
    EXPECT_TRUE(killed->GetTransform().IsChildOf(mode.GetTransform()));
    engine::Destroy(mode.GetGameObject());
    Frame();
    EXPECT_FALSE(killed);
}

// With no enemy car near, the car speeds up by half over the stop duration and slows back.
// The look-out's first wait counts real time; the ramps count game time.
TEST_F(FuryRoadTest, SpeedUpWaitsTwoRealSecondsAndRampsOnGameTime) {
    FuryRoadMode& mode = StartFuryRoad();
    engine::SplineFollower* follower = mode.PlayerCar()->PlayerSplineController();
    const float initial = mode.PlayerCar()->InitialPlayerSpeed();
    SendEnemiesAway(mode);
    engine::Time::Current().SetTimeScale(0.0);
    // Slightly over two real seconds with game time halted: the wait can finish and the speed-up
    // begin, but its ramp cannot move the speed.
    Frames(static_cast<int>(2.0 / FrameStep) + 2);
    EXPECT_TRUE(mode.PlayerCar()->IsSpeeding()) << "the wait ran on real time";
    EXPECT_FLOAT_EQ(follower->Speed, initial) << "the ramp halts with the game";
    engine::Time::Current().SetTimeScale(1.0);
    // Halfway through a ramp from 1 to 1.5 times the initial speed the factor is 1.25; the
    // tolerance allows for a few frames either way.
    Frames(static_cast<int>(mode.VictoryStopDuration() / 2 / FrameStep));
    EXPECT_NEAR(follower->Speed, initial * 1.25f, initial * 0.05f);
    Frames(static_cast<int>(mode.VictoryStopDuration() / 2 / FrameStep) + 2);
    // The limit is 1.4 and not 1.5 because the extra frames may already belong to the slow-down.
    EXPECT_GT(follower->Speed, initial * 1.4f);
    // An enemy car keeps beside it from now on, so no new speed-up follows the slow-down.
    auto* escort = mode.EnemyVehicles()[0].Get();
    for (int i = 0; i < StopFrames(mode); ++i) {
        // Placed again on each frame since the player's car keeps moving; 6 units to the side is
        // near enough to count as in range.
        escort->GetTransform().SetPosition(mode.PlayerCar()->GetTransform().Position() +
                                           engine::Vector3(6, 0, 0));
        Frame();
    }
    EXPECT_FLOAT_EQ(follower->Speed, initial);
    EXPECT_FALSE(mode.PlayerCar()->IsSpeeding());
}

TEST_F(FuryRoadTest, NoSpeedUpWhileAnEnemyCarIsNear) {
    FuryRoadMode& mode = StartFuryRoad();
    // Three seconds outlast the look-out's two-second wait, so a nearby enemy is what holds the
    // speed-up back.
    Frames(static_cast<int>(3.0 / FrameStep));
    EXPECT_GT(mode.PlayerCar()->EnemyInRangeCount(), 0);
    EXPECT_FALSE(mode.PlayerCar()->IsSpeeding());
}

TEST_F(FuryRoadTest, ANewGunReplacesOnlyTheGun) {
    FuryRoadMode& mode = StartFuryRoad();
    Frames(3);
    engine::SplineFollower* follower = mode.PlayerCar()->PlayerSplineController();
    const float initial = mode.PlayerCar()->InitialPlayerSpeed();
    // Imitates a gun change in the middle of a speed-up. If the change set the car up again, this
    // raised speed would be taken for its initial one, and the completion listener would be added
    // a second time.
    follower->Speed = initial * 1.5f;
    const std::size_t completedListeners = Bonus.LevelCompleted().Count();
    // Turns empty once the old gun is destroyed, which happens within the next frame.
    engine::Ref<PlayerBehaviourBase> before(mode.Player());
    Bonus.Select("antitank_breaker", StationaryWeaponType::AntiTank);
    Frame();
    EXPECT_FALSE(before);
    EXPECT_EQ(mode.Player()->GetGameObject().Name(), "Gunner-antitank_breaker(Clone)");
    EXPECT_EQ(Bonus.LevelCompleted().Count(), completedListeners);
    EXPECT_FLOAT_EQ(mode.PlayerCar()->InitialPlayerSpeed(), initial);
}

TEST_F(FuryRoadTest, TheFinishEndsAnySpeedChange) {
    FuryRoadMode& mode = StartFuryRoad();
    SendEnemiesAway(mode);
    // Half a second beyond the two-second wait, so the kills arrive while the speed-up is still
    // running; the assertion below makes sure of that.
    Frames(static_cast<int>(2.5 / FrameStep));
    ASSERT_TRUE(mode.PlayerCar()->IsSpeeding());
    for (int i = 0; i < 3; ++i) Kill(mode, i);
    Frames(StopFrames(mode));
    EXPECT_EQ(mode.PlayerCar()->PlayerSplineController()->Speed, 0.0f);
    // A second full duration gives a leftover ramp or a new look-out time to move the car again,
    // which a single check right after the stop could miss.
    Frames(StopFrames(mode));
    EXPECT_EQ(mode.PlayerCar()->PlayerSplineController()->Speed, 0.0f) << "no speed-up after the stop";
}

}  // namespace
}  // namespace game::test
