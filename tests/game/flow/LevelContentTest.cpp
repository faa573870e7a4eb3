/*
 * Reads each standard level named by the packaged orders and tests it against its own terrain and
 * its own containers. The levels are inspected through their template prototypes and never
 * instantiated; only the terrain is placed in the world, because the raycasts need real ground.
 * Vehicle counts are then added up over the stages and compared with the places the level offers.
 * Each terrain is removed before the next level is examined.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "game/combat/EnemyBaseBuildingBehaviour.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/LevelManager.h"
#include "game/flow/RegisterFlow.h"
#include "kernel/toolkit/SingletonReset.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/game/combat/CombatRegistration.h"

namespace game::test {
namespace {

// The packaged standard levels as the level handler would build them, checked for what makes
// a level unplayable: a missing terrain, vehicles with nowhere to spawn or fly, a stage that
// can never clear, enemies or the player off the ground.
class LevelContentTest : public engine::test::EngineFixture {
protected:
    // The singletons are cleared before the engine starts, so nothing from an earlier test is
    // picked up. The component types are registered before the first template is loaded, because
    // the templates are built from them.
    LevelContentTest()
        : EngineFixture({.Resources = "assets/resources", .Tag = "level-content", .Deferred = true}) {
        kernel::ResetSingletons();
        StartEngine();
        auto& registry = Engine->GetRegistry();
        RegisterCombatWithEngine(registry);
        RegisterFlow(registry);
    }
    // The engine goes first, while the singletons its objects may still refer to are in place.
    ~LevelContentTest() override {
        Engine.reset();
        kernel::ResetSingletons();
    }

    // The level numbers of both packaged orders, the bonus levels left out.
    std::set<int> PackagedLevels() {
        // A set, so that a level named in both orders, or twice in one, is checked once.
        std::set<int> levels;
        for (const char* name : {"DefaultLevels", "DefaultLoopedLevels"}) {
            auto text = Engine->GetResources().Load<engine::TextAsset>(name);
            EXPECT_TRUE(text) << name;
            if (!text) continue;
            for (int level : LevelManager::ParseLevelList(text->Text))
                if (level >= 0) levels.insert(level);
        }
        return levels;
    }

    // A missing container counts as zero places, so it fails the level only when some vehicle
    // needs it.
    static int Children(const engine::Transform& root, const char* container) {
        const engine::Transform* found = root.Find(container);
        return found ? found->ChildCount() : 0;
    }

    // The mask has one bit per layer, so nothing but the Terrain layer can satisfy the ray. The
    // distance bounds the depth: from height 10 with a reach of 25, ground down to y = -15 is
    // found.
    bool OnTerrain(engine::Vector3 from, float distance) const {
        const int terrain = Engine->GetLayers().NameToLayer("Terrain");
        engine::RaycastHit hit;
        return engine::Physics::Raycast(from, engine::Vector3::Down, hit, distance, 1 << terrain);
    }
};

TEST_F(LevelContentTest, EveryPackagedLevelIsPlayable) {
    const std::set<int> levels = PackagedLevels();
    // Without a lower bound, empty orders would leave the loop with nothing to do and the test
    // would pass.
    EXPECT_GE(levels.size(), 20u);
    for (int number : levels) {
        const std::string name = "Levels/Level" + std::to_string(number);
        SCOPED_TRACE(name);
        auto level = Engine->GetResources().Load<engine::Template>(name);
        // The checks on things used further down are ASSERTs and end the test at the first bad
        // level; the others let the remaining levels be examined.
        ASSERT_TRUE(level) << "loads";
        const auto* behaviour = level->Prototype().GetComponent<LevelBehaviour>();
        ASSERT_TRUE(behaviour) << "is a standard level";
        auto terrain = Engine->GetResources().Load<engine::Template>("Terrains/Terrain" +
                                                                     std::to_string(behaviour->TerrainIndex));
        ASSERT_TRUE(terrain) << "its terrain loads";
        engine::GameObject& ground = engine::Instantiate(*terrain);
        Frame();

        // The handler builds the player where the ray from (0, 10, 0) meets the terrain.
        EXPECT_TRUE(OnTerrain({0, 10, 0}, 25)) << "the player's place is on the terrain";
        const engine::Transform& root = level->Prototype().GetTransform();
        if (const engine::Transform* spawns = root.Find("TankSpawnPoints")) {
            for (int i = 0; i < spawns->ChildCount(); ++i) {
                EXPECT_TRUE(OnTerrain(spawns->GetChild(i)->Position(), 100))
                    << "spawn point " << spawns->GetChild(i)->GetGameObject().Name() << " above the terrain";
            }
        }

        // Spawn points and flight paths are used up for the rest of the level.
        int tanks = 0, planes = 0, helicopters = 0;
        ASSERT_FALSE(behaviour->Stages().empty());
        // The totals run over the whole level: two stages with two tanks each need four spawn
        // points, not two.
        for (std::size_t s = 0; s < behaviour->Stages().size(); ++s) {
            const LevelStage& stage = behaviour->Stages()[s];
            int destroyable = 0;
            for (const auto& vehicles : stage.Vehicles) {
                // Each group counts towards the stage's enemies and towards one of the three level
                // totals. The conditional yields the chosen counter itself, so the addition lands
                // there; a type that is neither tank nor plane is counted as a helicopter.
                destroyable += vehicles.Count;
                (vehicles.Type == VehicleType::Tank    ? tanks
                 : vehicles.Type == VehicleType::Plane ? planes
                                                       : helicopters) += vehicles.Count;
            }
            for (const auto& enemy : stage.Enemies) {
                ASSERT_TRUE(enemy) << "stage " << s << " names an enemy that exists";
                // A persistent enemy is not needed to clear a stage, so a stage holding nothing
                // else would leave destroyable at 0 and fail below.
                if (enemy->Persistent) continue;
                ++destroyable;
                // Only the mortar's shell brings a building down.
                if (dynamic_cast<const EnemyBaseBuildingBehaviour*>(enemy.Get())) {
                    EXPECT_EQ(stage.WeaponType, StationaryWeaponType::Mortar)
                        << "stage " << s << " has a building its weapon cannot destroy";
                }
            }
            EXPECT_GT(destroyable, 0) << "stage " << s << " has an enemy to destroy";
        }
        EXPECT_LE(tanks, Children(root, "TankSpawnPoints")) << "a spawn point per tank";
        // One circuit is enough for any number of tanks, whereas spawn points, airways and
        // helicopter paths must each match the count.
        if (tanks > 0) {
            EXPECT_GT(Children(root, "TankPaths"), 0) << "a circuit for the tanks";
        }
        EXPECT_LE(planes, Children(root, "Airways")) << "an airway per plane";
        EXPECT_LE(helicopters, Children(root, "HelicopterPaths")) << "a path per helicopter";

        // The removal is given a frame to take effect; a terrain still standing would catch the
        // next level's rays and hide gaps in its ground.
        engine::Destroy(ground);
        Frame();
    }
}

}  // namespace
}  // namespace game::test
