/*
 * Runs whole air chase levels through the fixture and checks what the level does to its cars,
 * gunner, scene light and saved history. A test first fills the shared Bonus record with inputs
 * such as the level position, history text or selected weapon, then calls StartAirChase, which
 * reads them. It then hits cars, moves the helicopter along its path or just runs frames, and
 * compares the mode's state with what was written back to Bonus and Completions. Tests that start
 * several levels destroy each one and run a frame before the next, because the fixture and its
 * records carry over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/SplineFollower.h"
#include "engine/animation/SplinePath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AirChaseChopperBehaviour.h"
#include "game/combat/AirChaseEnemyVehicleBehaviour.h"
#include "game/combat/AirChasePoliceCarBehaviour.h"
#include "game/combat/DefaultSceneLightBehaviour.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/combat/SeededRandom.h"
#include "game/combat/ShownCarsList.h"
#include "game/combat/VehicleBodyBehaviour.h"
#include "tests/game/combat/BonusFixture.h"

namespace game::test {
namespace {

using AirChaseTest = BonusFixture;

// Expected number of playing enemy cars and the health of each one at a level position.
struct SplitCase {
    int Position;
    int Cars;
    int Health;
};

TEST_F(AirChaseTest, EnemyCarsShareTheHealthByLevelPosition) {
    // Positions 14 and 15 sit on either side of the step from one car to two. The total of 275 is
    // split between them, and 275 / 2 = 137.5 is expected as 138.
    for (const SplitCase& split : {SplitCase{0, 1, 275}, SplitCase{14, 1, 275}, SplitCase{15, 2, 138}}) {
        Bonus.Position = split.Position;
        AirChaseMode& mode = StartAirChase();
        EXPECT_EQ(mode.EnemyCount(), split.Cars) << split.Position;
        // Both slots exist even when one car plays; the spare one must be inactive, and its health
        // and bar are not checked.
        for (int i = 0; i < 2; ++i) {
            auto* car = mode.EnemyVehicles()[i].Get();
            const bool playing = i < split.Cars;
            EXPECT_EQ(car->GetGameObject().ActiveSelf(), playing) << split.Position << " car " << i;
            if (!playing) continue;
            EXPECT_EQ(car->Health, split.Health);
            ASSERT_NE(car->Bar(), nullptr);
            EXPECT_FLOAT_EQ(car->Bar()->Value(), 1.0f);
            EXPECT_NE(car->CarBody(), nullptr);
        }
        engine::Destroy(mode.GetGameObject());
        Frame();
    }
}

// Position plays two parts here: it seeds the draw and it decides the number of cars, so 3 draws
// one body and 20 draws two.
struct DrawCase {
    const char* Name;
    std::string History;
    int Position;
    // The history after the level has drawn its bodies.
    std::vector<int> Expected;
};

// The generator is the standard one seeded with the level position; these draws are what it
// gives for the seeds 3 and 20 over the four packaged bodies.
TEST_F(AirChaseTest, BodiesAreDrawnAmongThoseNotShownYet) {
    // Makes the first draw of a freshly seeded generator. The number drawn is an index into the
    // candidates, not a body number, so the order of the list matters.
    auto draws = [](int seed, std::vector<int> candidates) {
        SeededRandom generator(seed);
        return candidates[generator.Next(0, static_cast<int>(candidates.size()))];
    };
    const int first = draws(20, {0, 1, 2, 3});
    std::vector<int> rest;
    for (int i = 0; i < 4; ++i)
        if (i != first) rest.push_back(i);
    // The generator is seeded anew for the second car instead of continuing from the first draw.
    // The same seed now picks among three candidates, those left in ascending order.
    const int second = draws(20, rest);
    // A new body is appended to the history: with 0, 1 and 3 shown, 2 is the sole candidate and
    // the list becomes 0, 1, 3, 2. Once all four are shown the old list is dropped, so just the
    // new draw remains.
    const DrawCase cases[] = {
        {"EmptyHistory", "", 3, {draws(3, {0, 1, 2, 3})}},
        {"SecondCarDrawsAmongTheRest", "", 20, {first, second}},
        {"OnlyOneLeft", R"({"indices":[0,1,3]})", 3, {0, 1, 3, 2}},
        {"EveryBodyShownStartsANewRound", R"({"indices":[2,0,3,1]})", 3, {draws(3, {0, 1, 2, 3})}},
        {"DamagedTextStartsEmpty", "not json", 3, {draws(3, {0, 1, 2, 3})}},
    };
    for (const DrawCase& draw : cases) {
        Bonus.Position = draw.Position;
        // Has to be set before the level starts, since the bodies are already drawn when
        // StartAirChase returns.
        Bonus.Texts[AirChaseMode::HISTORY_KEY] = draw.History;
        AirChaseMode& mode = StartAirChase();
        EXPECT_EQ(mode.ShownCarIndices(), draw.Expected) << draw.Name;
        engine::Destroy(mode.GetGameObject());
        Frame();
    }
}

TEST_F(AirChaseTest, ABodyThatDidNotLoadIsSkippedWithAnError) {
    // The packaged content with one body damaged; the history leaves only that body to draw.
    const std::filesystem::path content = DataFolder().string() + "-content";
    // Clears what an interrupted run may have left, because a recursive copy without an overwrite
    // option fails on files that already exist.
    std::filesystem::remove_all(content);
    std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "assets/resources", content,
                          std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the damaged text is on disk
    // before the engine starts.
    std::ofstream(content / "Vehicles/Bodies/Van.json") << "{ not a template";
    // The running engine uses the intact resources, so it is replaced by one reading the copy. The
    // components have to be registered again in the new engine's registry.
    Engine.reset();
    StartEngine([&](engine::EngineSettings& settings) { settings.ResourcesFolder = content; });
    RegisterCombatWithEngine(Engine->GetRegistry());
    Engine->GetRegistry().AddComponent<AirChaseLevelStandIn>("AirChaseLevelBehaviour");
    Bonus.Position = 3;
    Bonus.Texts[AirChaseMode::HISTORY_KEY] = R"({"indices":[0,1,3]})";
    AirChaseMode& mode = StartAirChase();
    auto* car = mode.EnemyVehicles()[0].Get();
    ASSERT_NE(car->CarBody(), nullptr) << "a loaded body instead";
    // The skipped body must not be recorded as shown.
    EXPECT_NE(mode.ShownCarIndices().back(), 2);
    EXPECT_TRUE(Log->Contains(engine::LogType::Error, "body 2 did not load and is skipped"));
    engine::Destroy(mode.GetGameObject());
    Frame();
    std::filesystem::remove_all(content);
}

// Winning by kills has two stages: the mode is finished and the history saved within the last hit
// itself, while completion waits until the helicopter has stopped.
TEST_F(AirChaseTest, LastKillStopsTheHelicopterThenCompletesOnce) {
    // The first position with two enemy cars, so that one kill can be seen not to finish the
    // level.
    Bonus.Position = 15;
    AirChaseMode& mode = StartAirChase();
    Frames(5);
    auto* chopper = mode.PlayerChopper()->PlayerSplineController();
    mode.EnemyVehicles()[0]->GetHit(1000);
    EXPECT_EQ(mode.KillCount(), 1);
    EXPECT_FALSE(mode.IsFinished());
    // Police cars are no kills.
    mode.PoliceCars()[0]->GetHit(1000);
    EXPECT_EQ(mode.KillCount(), 1);
    mode.EnemyVehicles()[1]->GetHit(1000);
    EXPECT_TRUE(mode.IsFinished());
    EXPECT_TRUE(mode.Player()->Stopped);
    EXPECT_TRUE(mode.PoliceCars()[1]->IsDecelerating());
    EXPECT_EQ(Bonus.Texts[AirChaseMode::HISTORY_KEY], ShownCarsList{mode.ShownCarIndices()}.ToJson());
    EXPECT_TRUE(Completions.empty()) << "the helicopter first slows to a stop";
    // The cast drops a fraction of a frame; the two extra frames cover that and the step in which
    // completion is reported.
    Frames(static_cast<int>(mode.VictoryStopDuration() / FrameStep) + 2);
    EXPECT_EQ(chopper->Speed, 0.0f);
    EXPECT_EQ(Completions, std::vector<bool>{true});
    EXPECT_EQ(Bonus.GroundKills, 2);
    // The path's end after the win changes nothing.
    mode.FinishLevel();
    EXPECT_EQ(Completions, std::vector<bool>{true});
}

TEST_F(AirChaseTest, ThePathsEndWinsAtOnceAndSavesTheHistory) {
    AirChaseMode& mode = StartAirChase();
    engine::SplineFollower* follower = mode.PlayerChopper()->PlayerSplineController();
    // Just short of the path's end, so a few frames of normal movement carry the helicopter over
    // it.
    follower->SetPosition(0.999f);
    Frames(3);
    // Three frames are enough here, as this win does not wait for the slowing stop that follows a
    // last kill.
    EXPECT_EQ(Completions, std::vector<bool>{true});
    EXPECT_TRUE(mode.Player()->Stopped);
    EXPECT_EQ(mode.KillCount(), 0);
    EXPECT_EQ(Bonus.Texts[AirChaseMode::HISTORY_KEY], ShownCarsList{mode.ShownCarIndices()}.ToJson());
    // A kill after the end counts but completes nothing more.
    mode.EnemyVehicles()[0]->GetHit(1000);
    // Long enough for a delayed second completion to show up if the kill had started one.
    Frames(200);
    EXPECT_EQ(Completions, std::vector<bool>{true});
}

// Repaired tells whether the selection itself was replaced, as opposed to another gunner being
// mounted while the selection stays.
struct GunnerCase {
    const char* Name;
    std::string Selected;
    std::set<std::string> NotWeapons;
    std::string Mounted;
    bool Repaired;
};

TEST_F(AirChaseTest, TheGunnerOfTheSelectedWeaponIsMounted) {
    const GunnerCase cases[] = {
        {"Selected", "antitank_breaker", {}, "Gunner-antitank_breaker(Clone)", false},
        {"Blank", "  ", {}, "Gunner-antitank_recoilless(Clone)", true},
        {"NotInTheShop", "mortar_field", {}, "Gunner-antitank_recoilless(Clone)", true},
        // Content gaps fall back to the default weapon's gunner instead of leaving no gun.
        {"WithoutGunner", "no_gunner", {}, "Gunner-antitank_recoilless(Clone)", false},
        {"NotAWeapon", "antitank_lance", {"antitank_lance"}, "Gunner-antitank_recoilless(Clone)", false},
    };
    for (const GunnerCase& gunner : cases) {
        Bonus.Selected = gunner.Selected;
        Bonus.NotWeapons = gunner.NotWeapons;
        // Both lists grow with each level started, so they are emptied to count the entries of
        // this case alone.
        Bonus.Recovered.clear();
        Bonus.Unlocked.clear();
        AirChaseMode& mode = StartAirChase();
        PlayerBehaviourBase* gun = mode.Player();
        ASSERT_NE(gun, nullptr) << gunner.Name;
        EXPECT_EQ(gun->GetGameObject().Name(), gunner.Mounted) << gunner.Name;
        EXPECT_TRUE(gun->GetTransform().IsChildOf(mode.PlayerChopper()->GetTransform())) << gunner.Name;
        EXPECT_EQ(gun->Health, 100);
        EXPECT_EQ(gun->BulletSpeed, 800.0f);
        // One entry is expected per start, false included, so a selection that needed no repair is
        // reported too.
        EXPECT_EQ(Bonus.Recovered, std::vector<bool>{gunner.Repaired}) << gunner.Name;
        EXPECT_EQ(Bonus.Unlocked.size(), gunner.Repaired ? 1u : 0u) << gunner.Name;
        engine::Destroy(mode.GetGameObject());
        Frame();
    }
}

TEST_F(AirChaseTest, ChoosingAnotherGunReplacesTheGunner) {
    AirChaseMode& mode = StartAirChase();
    Frames(5);
    // A Ref turns false once its object is destroyed, which lets the old gunner be checked safely
    // after the swap.
    engine::Ref<PlayerBehaviourBase> before(mode.Player());
    // A value other than the full 100, so that the last check can tell a fresh gunner from one
    // that inherited the damage.
    before->Health = 40;
    Bonus.Select("antitank_breaker", StationaryWeaponType::Mortar);
    EXPECT_EQ(mode.Player(), before.Get()) << "another category changes nothing";
    Bonus.Select("antitank_breaker", StationaryWeaponType::AntiTank);
    Frame();
    EXPECT_FALSE(before);
    ASSERT_NE(mode.Player(), nullptr);
    EXPECT_EQ(mode.Player()->GetGameObject().Name(), "Gunner-antitank_breaker(Clone)");
    EXPECT_EQ(mode.Player()->Health, 100);
}

TEST_F(AirChaseTest, TheSceneLightIsOffDuringTheChase) {
    // The light has to exist before the level starts, as it is expected to be off as soon as
    // StartAirChase returns.
    engine::GameObject& light = engine::GameObject::Create("Light");
    light.AddComponent<DefaultSceneLightBehaviour>();
    AirChaseMode& mode = StartAirChase();
    EXPECT_FALSE(light.ActiveSelf());
    engine::Destroy(mode.GetGameObject());
    Frame();
    EXPECT_TRUE(light.ActiveSelf());
}

TEST_F(AirChaseTest, PoliceCarCrashingIntoAChaseCarExplodes) {
    AirChaseMode& mode = StartAirChase();
    auto* police = mode.PoliceCars()[0].Get();
    Frames(2);
    // Held still so that the wreck dropped from above lands on it instead of behind it.
    police->SplineController()->Stop();
    // A thrown wreck of another chase car lands on it.
    engine::GameObject& wreck = engine::GameObject::Create("Wreck");
    // Three units up, leaving the wreck to fall under physics; its rigidbody and collider produce
    // the contact, and its police car behaviour makes it count as a chase car.
    wreck.GetTransform().SetPosition(police->GetTransform().Position() + engine::Vector3(0, 3, 0));
    wreck.AddComponent<engine::Rigidbody>().SetMass(100);
    wreck.AddComponent<engine::BoxCollider>();
    wreck.AddComponent<AirChasePoliceCarBehaviour>();
    Frames(60);
    EXPECT_TRUE(police->IsRekt());
    EXPECT_EQ(police->SplineController()->Speed, 0.0f);
    EXPECT_EQ(mode.KillCount(), 0) << "a police car is no kill";
}

}  // namespace
}  // namespace game::test
