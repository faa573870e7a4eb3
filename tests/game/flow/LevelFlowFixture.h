#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/ui/RegisterUi.h"
#include "game/combat/CombatArguments.h"
#include "game/combat/EnemyAirVehicleBehaviour.h"
#include "game/combat/EnemyBaseBuildingBehaviour.h"
#include "game/combat/EnemyGroundVehicleBehaviour.h"
#include "game/combat/EnemyMortarBehaviour.h"
#include "game/combat/EnemyVehicleBase.h"
#include "game/combat/PlayerBehaviourBase.h"
#include "game/flow/AppSettings.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameServiceHooks.h"
#include "game/flow/GameUIManager.h"
#include "game/flow/IGameScreens.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/RegisterFlow.h"
#include "game/flow/SessionManager.h"
#include "kernel/toolkit/SingletonReset.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/game/flow/FakeScreens.h"

namespace game::test {

// A player weapon the test hits and destroys.
class TestPlayer final : public PlayerBehaviourBase {
public:
    void HandleFire() override {}
    void TakeHit(int damage) { GetHit(damage, std::nullopt, std::nullopt); }
};

// How many of the next vehicles set up find nowhere to stand.
inline int Unplaceable = 0;

// An enemy of one of combat's kinds that the test destroys; a vehicle that cannot be placed
// refuses its set-up as a real one does, by staying without a target.
template <typename TKind>
class TestEnemy final : public TKind {
public:
    void Initialize(const CombatArguments& arguments) override {
        if constexpr (std::is_base_of_v<EnemyVehicleBase, TKind>) {
            if (Unplaceable > 0) {
                --Unplaceable;
                return;
            }
        }
        EnemyBehaviourBase::Initialize(arguments);
    }
};

using TestGroundEnemy = TestEnemy<EnemyGroundVehicleBehaviour>;
using TestAirEnemy = TestEnemy<EnemyAirVehicleBehaviour>;
using TestBuildingEnemy = TestEnemy<EnemyBaseBuildingBehaviour>;
using TestMortarEnemy = TestEnemy<EnemyMortarBehaviour>;

// The test levels' player and enemies, under the names their templates use.
inline void RegisterTestActors(engine::Registry& registry) {
    registry.AddComponent<TestPlayer>("TestPlayer");
    registry.AddComponent<TestGroundEnemy>("TestGroundEnemy");
    registry.AddComponent<TestAirEnemy>("TestAirEnemy");
    registry.AddComponent<TestBuildingEnemy>("TestBuildingEnemy");
    registry.AddComponent<TestMortarEnemy>("TestMortarEnemy");
}

// The game scene with its managers over test levels: level 0 one stage (two tanks, a building
// and a persistent mortar), level 1 two stages (a plane, then two created helicopters), level 2
// like level 0. The virtual clock steps 10 ms a frame; ads and analytics are recorded.
class LevelFlowTest : public engine::test::EngineFixture {
protected:
    LevelFlowTest()
        : EngineFixture({.Resources = "tests/game/flow/leveldata/resources",
                         .Tag = "level-flow",
                         .FrameStep = 0.01,
                         .Deferred = true}) {
        kernel::ResetSingletons();
        AppSettings::ResetToBuiltIn();
        Unplaceable = 0;
        StartEngine();
        auto& registry = Engine->GetRegistry();
        engine::ui::RegisterUi(registry);
        RegisterFlow(registry);
        RegisterTestActors(registry);
        auto& services = Engine->System<GameServiceHooks>();
        services.RewardedVideoReady = [this] { return RewardedReady; };
        services.InterstitialReady = [this] { return InterstitialReady; };
        services.NoInternetPopup = [] { return false; };
        services.ShowRewardedVideo = [this](auto onSuccess, auto) { onSuccess(); };
        services.ShowInterstitial = [this](auto callback) {
            ++Interstitials;
            if (callback) callback();
        };
        services.TriggerLevelStateEvent = [this](const std::string& state, int level) {
            Analytics.push_back(state + " " + std::to_string(level));
        };
    }
    ~LevelFlowTest() override {
        Engine.reset();
        kernel::ResetSingletons();
    }

    // Boots the game scene with the fake screens in place before the game manager starts.
    void BootGame(int lastPlayedLevel = 0) {
        PlayerData::SetLastPlayedLevel(lastPlayedLevel);
        Engine->Boot("Game");
        auto screens = std::make_unique<FakeScreens>();
        Screens = screens.get();
        GameUIManager::Instance()->SetScreens(std::move(screens));
        Frames(3);
    }

    LevelBehaviour* Level() const {
        return dynamic_cast<LevelBehaviour*>(LevelManager::Instance()->CurrentLevel());
    }
    TestPlayer* Player() const { return Level() ? dynamic_cast<TestPlayer*>(Level()->Player()) : nullptr; }
    // The current stage's enemies that can be destroyed, in stage order.
    std::vector<EnemyBehaviourBase*> Enemies() const {
        std::vector<EnemyBehaviourBase*> enemies;
        for (const auto& enemy : Level()->CurrentStage().Enemies)
            if (enemy && !enemy->Persistent) enemies.push_back(enemy.Get());
        return enemies;
    }
    static void Kill(EnemyBehaviourBase& enemy) { enemy.Destroyed.Raise(); }
    void KillAll() {
        for (auto* enemy : Enemies()) Kill(*enemy);
    }
    // Frames for `seconds` of virtual time.
    void Run(double seconds) { Frames(static_cast<int>(seconds / FrameStep + 0.5)); }
    bool Paused() const { return GameManager::Instance()->Paused.Value(); }
    double TimeScale() const { return Engine->GetTime().TimeScale(); }

    FakeScreens* Screens = nullptr;
    bool RewardedReady = false;
    bool InterstitialReady = false;
    int Interstitials = 0;
    std::vector<std::string> Analytics;
    engine::ScopedLogCapture Capture;
};

}  // namespace game::test
