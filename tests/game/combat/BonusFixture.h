#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "game/combat/AirChaseMode.h"
#include "game/combat/FuryRoadMode.h"
#include "game/combat/HealthBarContainer.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/StationaryWeaponSettings.h"
#include "tests/game/combat/CombatFixture.h"

namespace game::test {

// The flow's side of the bonus modes: a shop of the catalogue's anti-tank weapons, the
// player data's texts and the session's ground kills, all kept in memory.
class BonusFlow final : public ICombatFlow {
public:
    ICombatLevel* Level = nullptr;
    int Position = 0;
    std::string Selected = "antitank_lance";
    std::set<std::string> AntiTankShop{"antitank_recoilless", "antitank_lance", "antitank_breaker",
                                       "no_gunner"};
    std::set<std::string> NotWeapons;
    std::vector<std::string> Unlocked;
    std::vector<bool> Recovered;
    std::string LastSpawned;
    int GroundKills = 0;
    std::map<std::string, std::string> Texts;
    engine::Event<StationaryWeaponType> Selection;

    ICombatLevel* CurrentLevel() override { return Level; }
    engine::Event<>& LevelLoaded() override { return _loaded; }
    engine::Event<>& LevelCompleted() override { return _completed; }
    int LastPlayedLevel() const override { return Position; }

    std::string SelectedWeapon(StationaryWeaponType type) const override {
        return type == StationaryWeaponType::AntiTank ? Selected : std::string();
    }
    bool IsShopWeapon(const std::string& id, StationaryWeaponType type) const override {
        return type == StationaryWeaponType::AntiTank && AntiTankShop.contains(id);
    }
    void UnlockAndSelect(const std::string& id, StationaryWeaponType type) override {
        Unlocked.push_back(id);
        Select(id, type);
    }
    bool IsWeaponItem(const std::string& id) const override { return !NotWeapons.contains(id); }
    void SetInvalidWeaponIdRecovered(bool recovered) override { Recovered.push_back(recovered); }
    void SetLastSpawnedWeaponId(const std::string& id) override { LastSpawned = id; }
    engine::Event<StationaryWeaponType>* WeaponSelected() override { return &Selection; }
    void AddGroundKill() override { ++GroundKills; }
    std::string PlayerText(const std::string& key) const override {
        auto found = Texts.find(key);
        return found == Texts.end() ? std::string() : found->second;
    }
    void SetPlayerText(const std::string& key, const std::string& value) override { Texts[key] = value; }

    // The shop's selection of a weapon, as the shop screen makes it.
    void Select(const std::string& id, StationaryWeaponType type) {
        if (type == StationaryWeaponType::AntiTank) Selected = id;
        Selection.Raise(type);
    }

private:
    engine::Event<> _loaded;
    engine::Event<> _completed;
};

// The flow's level object, which the templates carry beside the mode; the flow is not
// linked into the combat tests.
class AirChaseLevelStandIn : public engine::Component {};
class FuryRoadLevelStandIn : public engine::Component {};

// The combat engine with the bonus flow installed and a bonus level made from its template.
class BonusFixture : public CombatFixture {
protected:
    BonusFixture() {
        auto& registry = Engine->GetRegistry();
        registry.AddComponent<AirChaseLevelStandIn>("AirChaseLevelBehaviour");
        registry.AddComponent<FuryRoadLevelStandIn>("FuryRoadLevelBehaviour");
        CombatFlow::Set(&Bonus);
    }
    ~BonusFixture() override {
        // The level's teardown still talks to the flow.
        Engine.reset();
        CombatFlow::Set(nullptr);
    }

    // A copy of the packaged level, active and started as its handler starts it.
    template <typename TMode>
    TMode& StartMode(const std::string& path) {
        MakeScene();
        engine::GameObject& copy = engine::Instantiate(*Load(path));
        copy.SetActive(true);
        auto& mode = *copy.GetComponent<TMode>();
        Bonus.Level = &mode;
        mode.Initialize(Settings, [this](bool success) {
            Completions.push_back(success);
            Bonus.LevelCompleted().Raise();
        });
        return mode;
    }
    AirChaseMode& StartAirChase() { return StartMode<AirChaseMode>("AirchaseLevels/AirChase-Level"); }
    FuryRoadMode& StartFuryRoad() { return StartMode<FuryRoadMode>("FuryRoad/FuryRoad"); }

    // Runs frames until the level reports its end or the time is up.
    void RunUntilCompleted(double seconds, const std::function<void()>& eachFrame = {}) {
        for (double t = 0; t < seconds && Completions.empty(); t += FrameStep) {
            if (eachFrame) eachFrame();
            Frame();
        }
    }

    BonusFlow Bonus;
    StationaryWeaponSettings Settings{.rotationSpeed = 60.0f, .defaultWeaponId = "antitank_recoilless"};
    std::vector<bool> Completions;
};

}  // namespace game::test
