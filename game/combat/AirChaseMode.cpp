#include "game/combat/AirChaseMode.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/combat/AirChaseChopperBehaviour.h"
#include "game/combat/AirChaseEnemyVehicleBehaviour.h"
#include "game/combat/AirChasePoliceCarBehaviour.h"
#include "game/combat/DefaultSceneLightBehaviour.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/combat/SeededRandom.h"

namespace game {

void AirChaseMode::Serialize(engine::Fields& fields) {
    BonusModeBase::Serialize(fields);
    fields.Field("playerChopper", playerChopper);
    fields.Field("enemyVehicles", enemyVehicles);
    fields.Field("policeCars", policeCars);
}

PlayerBehaviourBase* AirChaseMode::Player() const {
    return playerChopper ? playerChopper->MachineGun() : nullptr;
}

void AirChaseMode::OnEnable() {
    BonusModeBase::OnEnable();
    _rekt =
        AirChaseVehicleBehaviour::Rekt().Subscribe([this](AirChaseVehicleBehaviour& car) { CountKill(car); });
    _sceneLight.Reset(
        GetGameObject().GetEngine().Scenes().FindFirstObjectByType<DefaultSceneLightBehaviour>());
    if (auto* light = _sceneLight.Get()) light->GetGameObject().SetActive(false);
}

void AirChaseMode::OnDisable() {
    BonusModeBase::OnDisable();
    AirChaseVehicleBehaviour::Rekt().Unsubscribe(_rekt);
    if (auto* light = _sceneLight.Get()) light->GetGameObject().SetActive(true);
}

void AirChaseMode::Initialize(const StationaryWeaponSettings& settings, CompletionAction completion) {
    BonusModeBase::Initialize(settings, std::move(completion));
    if (auto* chopper = playerChopper.Get()) chopper->InitializePlayer(*this);

    const int position = CombatFlow::Current().LastPlayedLevel();
    enemyCount = position < TWO_CARS_FROM_LEVEL ? 1 : 2;
    // Halves go to the even neighbour: 137.5 gives 138.
    const int health = static_cast<int>(std::nearbyint(static_cast<double>(TOTAL_ENEMY_HEALTH) / enemyCount));
    engine::Object* self = this;
    for (std::size_t i = 0; i < enemyVehicles.size(); ++i) {
        auto* car = enemyVehicles[i].Get();
        if (!car) continue;
        if (static_cast<int>(i) < enemyCount) {
            SeededRandom generator(position);
            car->Initialize({self, health, &generator});
        } else {
            car->GetGameObject().SetActive(false);
        }
    }
    for (auto& police : policeCars)
        if (auto* car = police.Get()) car->Initialize({self});
}

void AirChaseMode::OnWeaponSelected(StationaryWeaponType type) {
    if (type != StationaryWeaponType::AntiTank || !Player()) return;
    if (auto* chopper = playerChopper.Get()) chopper->RefreshMachineGun();
}

bool AirChaseMode::IsEnemyCar(const engine::Component& car) const {
    for (const auto& enemy : enemyVehicles)
        if (enemy.Get() == &car) return true;
    return false;
}

void AirChaseMode::StopGun() {
    if (auto* gun = Player()) gun->Stop();
}

void AirChaseMode::StopPlayer(std::function<void()> onStopped) {
    for (auto& police : policeCars)
        if (auto* car = police.Get()) car->ToggleDeceleration(true);
    if (auto* chopper = playerChopper.Get())
        chopper->StopPlayer(std::move(onStopped));
    else if (onStopped)
        onStopped();
}

}  // namespace game
