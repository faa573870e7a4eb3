/*
 * Exercises the enemy side of combat on simulated frames: the manager that rations hits, tanks,
 * the base building, the enemy mortar and its shells. A test usually instantiates packaged
 * templates, hands them their collaborators through Initialize, advances time with Frame or
 * Frames, then reads public state or counts raised events. Order matters throughout, since tanks
 * and mortars need a weapon before Initialize, and destruction and timers take effect as frames
 * pass. The hit rationing is shared between enemies, so one kind's grant can delay another's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SplinePath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/EnemyAirVehicleBehaviour.h"
#include "game/combat/EnemyBaseBuildingBehaviour.h"
#include "game/combat/EnemyGroundVehicleBehaviour.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/EnemyMortarBehaviour.h"
#include "game/combat/EnemyMortarBulletBehaviour.h"
#include "game/combat/ISliderView.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/combat/ObjectPoolExtensions.h"
#include "game/combat/ParticleBulletBehaviour.h"
#include "game/combat/PlayerBehaviourBase.h"
#include "game/combat/TargetIndicatorView.h"
#include "tests/game/combat/CombatFixture.h"

namespace game::test {
namespace {

class EnemyTest : public CombatFixture {
protected:
    // Creates another manager at each call, with one rate pair for all three kinds so their
    // intervals can be compared directly. The y rate applies at the lower bound of the enemy count
    // range and the x rate at the upper bound. Initialize is left to the caller, because the enemy
    // count is what the tests vary.
    EnemyManager& Manager(engine::Vector2 rates, EnemyManager::Range range = {1, 10}) {
        auto& manager = engine::GameObject::Create("EnemyManager").AddComponent<EnemyManager>();
        manager.maxMortarHitsPerSecond = rates;
        manager.maxAircraftHitsPerSecond = rates;
        manager.maxGroundVehicleHitsPerSecond = rates;
        manager.enemyCountRange = range;
        return manager;
    }
    // A tank of the packaged template, set up with a player weapon and an indicator.
    EnemyGroundVehicleBehaviour& Tank(unsigned seed = 1) {
        // The weapon is active before the tank receives it, and it is the first argument; the
        // indicator is the second. The arguments are read by position, so the two must not be
        // swapped.
        engine::GameObject& weapon = engine::Instantiate(*Load("Weapons/AntiTank"));
        weapon.SetActive(true);
        engine::GameObject& tank = engine::Instantiate(*Load("Enemies/Tank"));
        // Seeded after instantiation and just before Initialize, so the random values drawn during
        // set-up depend on the seed alone and not on draws made earlier.
        Engine->GetRandom().Generator().seed(seed);
        auto& vehicle = *tank.GetComponent<EnemyGroundVehicleBehaviour>();
        engine::GameObject& indicator = engine::Instantiate(*Load("UI/TargetIndicator"));
        vehicle.Initialize({static_cast<engine::Object*>(&weapon), static_cast<engine::Object*>(&indicator)});
        return vehicle;
    }
};

// The interval is the inverse of a rate interpolated over the enemy count. With 4 enemies in the
// range 1 to 10 the share is 3/9, the rate 1 + (4 - 1) / 3 = 2 per second and the interval 1/2
// second. Counts of 0 and 20 lie outside the range and are clamped to its ends, which gives 1 and
// 0.25 seconds.
TEST_F(EnemyTest, HitIntervalsFollowTheEnemyCount) {
    auto& manager = Manager({4.0f, 1.0f});
    struct {
        int Count;
        float Interval;
    } table[] = {{0, 1.0f}, {1, 1.0f}, {10, 0.25f}, {20, 0.25f}, {4, 1.0f / 2.0f}};
    for (const auto& row : table) {
        manager.Initialize(row.Count);
        EXPECT_FLOAT_EQ(manager.GroundVehicleHitInterval(), row.Interval) << row.Count;
        EXPECT_FLOAT_EQ(manager.MortarHitInterval(), row.Interval) << row.Count;
    }
    // No speeds are set on this manager, so a lookup yields 0 instead of failing.
    EXPECT_EQ(manager.GetSpeed(VehicleType::Plane), 0.0f);
}

TEST_F(EnemyTest, GrantsAreThrottledAndTheMortarSpacesTheOthers) {
    auto& manager = Manager({1.0f, 1.0f});
    manager.Initialize(1);
    // The timers start at Initialize, so nothing is granted until a full interval has run; at one
    // hit per second, 51 frames are just enough.
    EXPECT_FALSE(manager.RequestGroundVehicleHit());
    Frames(51);
    EXPECT_TRUE(manager.RequestGroundVehicleHit());
    // The first grant restarts the ground vehicles' timer, so a second request in the same frame
    // is refused. The mortar has a timer of its own and is still granted.
    EXPECT_FALSE(manager.RequestGroundVehicleHit());
    EXPECT_TRUE(manager.RequestMortarHit());
    // The mortar's grant holds back the aircraft, whose own timer has long passed.
    EXPECT_FALSE(manager.RequestAircraftHit());
    Frames(51);
    EXPECT_TRUE(manager.RequestAircraftHit());
    // Frozen while disposed, and never granted with a rate of 0.
    manager.Dispose();
    Frames(100);
    EXPECT_FALSE(manager.RequestAircraftHit());
    // A rate of 0 has no finite interval, so even 200 frames must not let a request through.
    auto& unauthored = Manager({0.0f, 0.0f});
    unauthored.Initialize(3);
    Frames(200);
    EXPECT_FALSE(unauthored.RequestMortarHit());
}

// Equal bounds leave no span to interpolate over: the share of the range would be divided by 5 - 5
// = 0.
TEST_F(EnemyTest, EqualCountBoundsAreRejectedWhenLoaded) {
    auto manager = Load("Bullets/GunBullet");  // any engine state; the check is the manager's own
    (void)manager;
    engine::GameObject& object = engine::GameObject::Create("EnemyManager");
    auto& component = object.AddComponent<EnemyManager>();
    component.enemyCountRange = {5, 5};
    // The bad range is written after the component was added, so it is the copy that has to catch
    // it while being set up, separate its bounds and log an error naming the field.
    engine::GameObject& copy = engine::Instantiate(object);
    auto& copied = *copy.GetComponent<EnemyManager>();
    EXPECT_NE(copied.enemyCountRange.x, copied.enemyCountRange.y);
    EXPECT_TRUE(Log->Contains(engine::LogType::Error, "enemyCountRange"));
}

// A tank's clock starts at a random point between minus and plus its FireRate, which keeps tanks
// from firing in step. Twenty fixed seeds make the outcome repeatable while giving both signs
// ample chance to appear.
TEST_F(EnemyTest, FirstShotClockStartsEitherSideOfZero) {
    Manager({1.0f, 1.0f});
    bool below = false, above = false;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        auto& tank = Tank(seed);
        EXPECT_GE(tank.Rate, -tank.FireRate);
        EXPECT_LE(tank.Rate, tank.FireRate);
        below |= tank.Rate < 0;
        above |= tank.Rate > 0;
    }
    EXPECT_TRUE(below);
    EXPECT_TRUE(above);
}

// Follows a tank of 100 health through successive hits: 0 leaves it full, 49 leaves 51, 1 more
// brings it to 50 where the smoke starts, and 60 takes it past zero. Hit is raised when a position
// is given, even for no damage, and not when the position is absent.
TEST_F(EnemyTest, VehicleDamageTable) {
    Manager({1.0f, 1.0f});
    auto& tank = Tank();
    auto* smoke = tank.SmokeParticles.front().Get();
    std::vector<engine::Vector3> hits;
    // Hit belongs to the class and not to one tank, so this listener also hears the second tank
    // made further down.
    Listening<engine::Vector3> listening(EnemyBehaviourBase::Hit(),
                                         [&](engine::Vector3 at) { hits.push_back(at); });
    int destroyed = 0;
    tank.Destroyed.Subscribe([&] { ++destroyed; });

    tank.GetHit(0, engine::Vector3(1, 2, 3), std::nullopt);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(tank.HealthView->Value(), 1.0f);
    tank.GetHit(49, std::nullopt, std::nullopt);
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_FALSE(smoke->IsPlaying());
    tank.GetHit(1, engine::Vector3::Zero, std::nullopt);
    EXPECT_TRUE(smoke->IsPlaying()) << "at half health";
    tank.GetHit(60, engine::Vector3::Zero, std::nullopt);
    EXPECT_EQ(destroyed, 1);
    // Emission is checked here, not playback, because smoke already in the air may outlast the
    // tank.
    EXPECT_FALSE(smoke->IsEmitting());
    EXPECT_TRUE(tank.ExplosionParticles.front()->IsPlaying());
    EXPECT_FALSE(tank.TargetIndicatorView->GetGameObject().ActiveSelf());
    // Destruction waits for the end of the frame; then the wreck is in pieces.
    EXPECT_TRUE(tank.PhysicsBody);
    Frame();
    EXPECT_FALSE(tank.PhysicsBody);
    EXPECT_NE(tank.GetTransform().Find("FrontPiece")->GetGameObject().GetComponent<engine::Rigidbody>(),
              nullptr);
    // Hits after death, or on a stopped vehicle, raise nothing.
    tank.GetHit(10, engine::Vector3::Zero, std::nullopt);
    // The three are the hit for 0, the one that reached half health and the fatal one; the hit for
    // 49 carried no position.
    EXPECT_EQ(hits.size(), 3u);
    EXPECT_EQ(destroyed, 1);
    auto& other = Tank(2);
    other.Stop();
    other.GetHit(10, engine::Vector3::Zero, std::nullopt);
    EXPECT_EQ(other.Health, 100);
}

// A tank whose body is left to physics (switched to dynamic, its driver still at the wheel)
// is struck by the anti-tank gun's bullets where the gun aims, the middle of its fire area:
// the blow goes through its middle, so it stays on the ground and upright.
TEST_F(EnemyTest, ADynamicTankStruckByTheGunsBulletsNeitherLeapsNorTips) {
    MakeScene();
    engine::Instantiate(*Load("Terrains/Terrain0"));
    Frame();
    auto& tank = Tank();
    tank.GetTransform().SetPosition({0, 0, 60});
    auto& body = *tank.GetGameObject().GetComponent<engine::Rigidbody>();
    body.SetKinematic(false);
    // Gives physics time to settle the body. The height limits below are measured from zero, so
    // the test stops here if the tank is not resting there.
    Frames(10);
    ASSERT_NEAR(tank.GetTransform().Position().y, 0.0f, 0.01f) << "resting on the terrain";

    const auto gun = Load("Weapons/AntiTank");
    const auto& weapon = *gun->Prototype().GetComponent<PlayerBehaviourBase>();
    const engine::Transform& fireArea = *tank.GetTransform().Find("FireArea");
    float highest = 0.0f, fastestUp = 0.0f, steepest = 0.0f;
    for (int shot = 0; shot < 3; ++shot) {
        // Worked out anew for each shot, since an earlier blow may have shifted the tank. The
        // collider's centre is in the fire area's local space and has to be brought into world
        // space.
        const engine::Vector3 aim =
            fireArea.TransformPoint(fireArea.GetGameObject().GetComponent<engine::BoxCollider>()->Center());
        const engine::Vector3 muzzle(0, 2, 20);
        auto& bullet = *ObjectPoolExtensions::Spawn<ParticleBulletBehaviour>(*weapon.BulletTemplate, muzzle,
                                                                             engine::Quaternion::Identity);
        bullet.Initialize({weapon.BulletSpeed, (aim - muzzle).Normalized()});
        // The peaks are sampled on each frame because a hop or tilt can be over before the next
        // shot. 75 frames cover the 40 units of flight and the reaction after the blow.
        for (int frame = 0; frame < 75; ++frame) {
            Frame();
            highest = std::max(highest, tank.GetTransform().Position().y);
            fastestUp = std::max(fastestUp, body.Velocity().y);
            steepest =
                std::max(steepest, engine::Vector3::Angle(tank.GetTransform().Up(), engine::Vector3::Up));
        }
    }
    const int damage = weapon.BulletTemplate->Prototype().GetComponent<ParticleBulletBehaviour>()->Damage;
    // Without this check the limits below would also hold if the bullets had missed the tank.
    EXPECT_EQ(tank.Health, tank.InitialHealth - 3 * damage) << "every bullet struck";
    EXPECT_LT(fastestUp, 0.5f);
    EXPECT_LT(highest, 0.05f);
    EXPECT_LT(steepest, 3.0f);
}

// Two points serve three tanks. Each tank that finds a point takes it out of the container, which
// is how the next one gets a different place; the third finds none, stays uninitialized and is
// switched off.
TEST_F(EnemyTest, TanksUseUpSpawnPoints) {
    Manager({1.0f, 1.0f});
    engine::Instantiate(*Load("Terrains/Terrain0"));
    Frame();
    engine::GameObject& weapon = engine::Instantiate(*Load("Weapons/AntiTank"));
    weapon.SetActive(true);
    engine::GameObject& holder = engine::GameObject::Create("Spawns");
    engine::GameObject& spawns = engine::GameObject::Create("Container");
    spawns.GetTransform().SetParent(&holder.GetTransform());
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& point = engine::GameObject::Create("Point");
        // The points hang 10 units up, so a tank ending at height 0 shows that it was set down on
        // the terrain and not left at the point itself.
        point.GetTransform().SetPosition(engine::Vector3(static_cast<float>(20 * i), 10, 100));
        point.GetTransform().SetParent(&spawns.GetTransform());
    }
    std::vector<EnemyGroundVehicleBehaviour*> tanks;
    for (int i = 0; i < 3; ++i) {
        auto& tank = *engine::Instantiate(*Load("Enemies/Tank")).GetComponent<EnemyGroundVehicleBehaviour>();
        engine::GameObject& indicator = engine::Instantiate(*Load("UI/TargetIndicator"));
        tank.Initialize({static_cast<engine::Object*>(&weapon), static_cast<engine::Object*>(&indicator),
                         static_cast<engine::Object*>(&spawns), CombatArgument{}});
        tanks.push_back(&tank);
    }
    EXPECT_TRUE(tanks[0]->IsInitialized());
    EXPECT_NEAR(tanks[0]->GetTransform().Position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(tanks[1]->IsInitialized());
    EXPECT_FALSE(tanks[2]->IsInitialized());
    EXPECT_FALSE(tanks[2]->GetGameObject().ActiveSelf());
    // Read without a frame in between: a used point must leave the container at once, or a tank
    // set up in the same frame could take it again.
    EXPECT_EQ(spawns.GetTransform().ChildCount(), 0);
}

TEST_F(EnemyTest, BuildingCollapsesAndReportsOnRealTimeWhilePaused) {
    engine::GameObject& building = engine::Instantiate(*Load("Enemies/BaseBuilding"));
    building.SetActive(true);
    auto& behaviour = *building.GetComponent<EnemyBaseBuildingBehaviour>();
    int destroyed = 0;
    behaviour.Destroyed.Subscribe([&] { ++destroyed; });
    Frame();
    // 99 of the building's 100 health goes first, so the single point that follows is what
    // triggers the collapse.
    behaviour.GetHit(99, engine::Vector3::Zero, 10, 10);
    EXPECT_FALSE(behaviour.IsCollapsed());
    behaviour.GetHit(1, engine::Vector3::Zero, 10, 10);
    EXPECT_TRUE(behaviour.IsCollapsed());
    auto* foundation =
        building.GetTransform().Find("Piece0")->GetGameObject().GetComponent<engine::Rigidbody>();
    auto* roof = building.GetTransform().Find("Piece3")->GetGameObject().GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(foundation->IsKinematic()) << "Indestructible stays put";
    EXPECT_FALSE(roof->IsKinematic());
    // Paused once the collapse has begun, so the wait for the report has to advance on real time.
    Engine->GetTime().SetTimeScale(0);
    // 99 frames without a report and one within the next two pin the delay to about 100 frames.
    Frames(99);
    EXPECT_EQ(destroyed, 0);
    Frames(2);
    EXPECT_EQ(destroyed, 1);
    // A later hit on the wreck is ignored: no second report.
    behaviour.GetHit(100, engine::Vector3::Zero, 10, 10);
    // Longer than the report's delay, so a second report would have arrived by now.
    Frames(150);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(EnemyTest, BuildingBroughtDownByAnotherWeaponStillCounts) {
    engine::GameObject& building = engine::Instantiate(*Load("Enemies/BaseBuilding"));
    building.SetActive(true);
    auto& behaviour = *building.GetComponent<EnemyBaseBuildingBehaviour>();
    int destroyed = 0;
    behaviour.Destroyed.Subscribe([&] { ++destroyed; });
    // The optional arguments are empty, as from a weapon that gives no point of impact; the
    // collapse and its report must not depend on them. 110 frames exceed the delay of about 100.
    behaviour.GetHit(100, std::nullopt, std::nullopt);
    Frames(110);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(EnemyTest, EnemyShellThatMissesIsRecycled) {
    MakeScene();
    engine::GameObject& mortar = engine::Instantiate(*Load("Enemies/EnemyMortar"));
    // The mortar is not initialized and serves just as the owner of the path, so the shell spawned
    // below is the one under test.
    auto* path = mortar.GetTransform().Find("Path")->GetGameObject().GetComponent<engine::SplinePath>();
    auto* shell = ObjectPoolExtensions::Spawn<EnemyMortarBulletBehaviour>(*Load("Bullets/EnemyShell"));
    int disposed = 0;
    shell->Disposed.Subscribe([&] { ++disposed; });
    shell->Initialize({static_cast<engine::Object*>(path), 120.0f});
    // Long enough for the shell to run its path without striking anything. It must then report
    // once and be switched off for reuse.
    Frames(300);
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(shell->GetGameObject().ActiveSelf());
}

// The enemy mortar shells the player until its stage is cleared, and not once after.
TEST_F(EnemyTest, TheEnemyMortarStopsOnceItsStageIsCleared) {
    MakeScene();
    engine::Instantiate(*Load("Terrains/Terrain0"));
    // Handed over by address below, so it has to stay in scope for as long as the player's weapon
    // is in use.
    const StationaryWeaponSettings settings{.rotationSpeed = 40.0f};
    engine::GameObject& weapon = engine::Instantiate(*Load("Weapons/AntiTank"));
    auto& player = *weapon.GetComponent<PlayerBehaviourBase>();
    player.Initialize({CombatArgument{}, 1000, &settings});
    auto& level = engine::GameObject::Create("Level").AddComponent<TestLevel>();
    level.Weapon.Reset(&player);
    Flow.Level.Reset(&level);
    EnemyManager::Instance()->Initialize(1);
    engine::GameObject& mortar = engine::Instantiate(*Load("Enemies/EnemyMortar"));
    mortar.GetTransform().SetPosition(engine::Vector3(0, 0, 300));
    mortar.GetComponent<EnemyMortarBehaviour>()->Initialize(
        {static_cast<engine::Object*>(&player), static_cast<engine::Object*>(&level)});
    // Recycled shells stay in the scene switched off, so just the active ones count as being in
    // flight.
    auto shellsInFlight = [&] {
        int count = 0;
        for (auto* shell : Engine->Scenes().FindObjectsByType<EnemyMortarBulletBehaviour>())
            if (shell->GetGameObject().ActiveInHierarchy()) ++count;
        return count;
    };
    int fired = 0;
    // Keeps the highest count seen, because a shell can be fired and land again before the loop
    // ends.
    for (int i = 0; i < 250; ++i) {
        Frame();
        fired = std::max(fired, shellsInFlight());
    }
    EXPECT_GT(fired, 0) << "it shells the player";
    level.Cleared.Raise();
    // Shells already out may still land; none is fired after them.
    for (int i = 0; i < 500 && shellsInFlight() > 0; ++i) Frame();
    // The wait above is capped at 500 frames, so a mortar that went on firing fails here instead
    // of hanging the test. With the air empty, a shell seen later must be a new one.
    ASSERT_EQ(shellsInFlight(), 0);
    int after = 0;
    for (int i = 0; i < 250; ++i) {
        Frame();
        after = std::max(after, shellsInFlight());
    }
    EXPECT_EQ(after, 0);
}

}  // namespace
}  // namespace game::test
