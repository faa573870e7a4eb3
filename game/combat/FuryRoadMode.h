#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/BonusModeBase.h"

namespace game {

class FuryRoadEnemyCharacterAttackerController;
class FuryRoadEnemyVehicleBehaviour;
class FuryRoadPlayerVehicleBehaviour;

// The road-fight level: the player's car drives its road with the selected anti-tank gun,
// beside three enemy cars that share 275 health and armed characters that shoot effects
// only. Lives on the root of "FuryRoad/FuryRoad" beside the flow's level object.
class FuryRoadMode : public BonusModeBase {
public:
    static constexpr int ENEMY_CARS_TO_KILL = 3;
    static constexpr const char* HISTORY_KEY = "FuryRoadLastEnemyCars";

    PlayerBehaviourBase* Player() const override;
    FuryRoadPlayerVehicleBehaviour* PlayerCar() const { return playerCar.Get(); }
    const std::vector<engine::Ref<FuryRoadEnemyVehicleBehaviour>>& EnemyVehicles() const {
        return enemyVehicles;
    }
    const std::vector<engine::Ref<FuryRoadEnemyCharacterAttackerController>>& EnemyCharacter() const {
        return enemyCharacters;
    }
    int TotalEnemyHealth() const { return _totalEnemyHealth; }

    void Initialize(const StationaryWeaponSettings& settings, CompletionAction onCompleted) override;

    void Serialize(engine::Fields& fields) override;

protected:
    std::string HistoryKey() const override { return HISTORY_KEY; }
    void OnWeaponSelected(StationaryWeaponType type) override;
    bool IsEnemyCar(const engine::Component& car) const override;
    void StopPlayer(std::function<void()> onStopped) override;
    void StopGun() override;
    void OnFinishedAtRoadEnd() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<FuryRoadPlayerVehicleBehaviour> playerCar;
    std::vector<engine::Ref<FuryRoadEnemyVehicleBehaviour>> enemyVehicles;
    std::vector<engine::Ref<FuryRoadEnemyCharacterAttackerController>> enemyCharacters;
    int _totalEnemyHealth = 275;
    engine::Subscription _rekt;
};

}  // namespace game
