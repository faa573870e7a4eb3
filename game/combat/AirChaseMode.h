#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/BonusModeBase.h"

namespace game {

class AirChaseChopperBehaviour;
class AirChaseEnemyVehicleBehaviour;
class AirChasePoliceCarBehaviour;
class AirChaseVehicleBehaviour;
class DefaultSceneLightBehaviour;

// The helicopter-chase level: the player's gunner on a helicopter chases one or two enemy
// cars (two from the fifteenth level on) that share 275 health, among police cars. Lives on
// the root of "AirchaseLevels/AirChase-Level" beside the flow's level object.
class AirChaseMode : public BonusModeBase {
public:
    static constexpr int TOTAL_ENEMY_HEALTH = 275;
    static constexpr int TWO_CARS_FROM_LEVEL = 15;
    static constexpr const char* HISTORY_KEY = "AirChaseLastEnemyCars";

    PlayerBehaviourBase* Player() const override;
    AirChaseChopperBehaviour* PlayerChopper() const { return playerChopper.Get(); }
    const std::vector<engine::Ref<AirChaseEnemyVehicleBehaviour>>& EnemyVehicles() const {
        return enemyVehicles;
    }
    const std::vector<engine::Ref<AirChasePoliceCarBehaviour>>& PoliceCars() const { return policeCars; }

    void Initialize(const StationaryWeaponSettings& settings, CompletionAction onCompleted) override;

    void Serialize(engine::Fields& fields) override;

protected:
    std::string HistoryKey() const override { return HISTORY_KEY; }
    void OnWeaponSelected(StationaryWeaponType type) override;
    bool IsEnemyCar(const engine::Component& car) const override;
    void StopPlayer(std::function<void()> onStopped) override;
    void StopGun() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<AirChaseChopperBehaviour> playerChopper;
    std::vector<engine::Ref<AirChaseEnemyVehicleBehaviour>> enemyVehicles;
    std::vector<engine::Ref<AirChasePoliceCarBehaviour>> policeCars;
    engine::Ref<DefaultSceneLightBehaviour> _sceneLight;
    engine::Subscription _rekt;
};

}  // namespace game
