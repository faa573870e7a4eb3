#include "game/combat/FuryRoadMode.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "game/combat/FuryRoadEnemyCharacterAttackerController.h"
#include "game/combat/FuryRoadEnemyVehicleBehaviour.h"
#include "game/combat/FuryRoadPlayerVehicleBehaviour.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/combat/SeededRandom.h"

namespace game {

void FuryRoadMode::Serialize(engine::Fields& fields) {
    BonusModeBase::Serialize(fields);
    fields.Field("playerCar", playerCar);
    fields.Field("enemyVehicles", enemyVehicles);
    fields.Field("enemyCharacters", enemyCharacters);
    fields.Field("_totalEnemyHealth", _totalEnemyHealth);
}

PlayerBehaviourBase* FuryRoadMode::Player() const {
    return playerCar ? playerCar->MachineGun() : nullptr;
}

void FuryRoadMode::OnEnable() {
    BonusModeBase::OnEnable();
    _rekt =
        FuryRoadVehicleBehaviour::Rekt().Subscribe([this](FuryRoadVehicleBehaviour& car) { CountKill(car); });
}

void FuryRoadMode::OnDisable() {
    BonusModeBase::OnDisable();
    FuryRoadVehicleBehaviour::Rekt().Unsubscribe(_rekt);
}

void FuryRoadMode::Initialize(const StationaryWeaponSettings& settings, CompletionAction completion) {
    BonusModeBase::Initialize(settings, std::move(completion));
    enemyCount = ENEMY_CARS_TO_KILL;
    const int health =
        static_cast<int>(std::lround(static_cast<double>(_totalEnemyHealth) / ENEMY_CARS_TO_KILL));
    engine::Object* self = this;
    engine::Object* player = playerCar.Get();
    const int position = CombatFlow::Current().LastPlayedLevel();
    for (auto& entry : enemyVehicles) {
        auto* car = entry.Get();
        if (!car) continue;
        // Nothing draws from it: the road fight's bodies come with its cars.
        SeededRandom generator(position);
        car->Initialize({self, health, player, &generator});
    }
    for (auto& entry : enemyCharacters)
        if (auto* character = entry.Get()) character->Initialize({player, self});
    if (auto* car = playerCar.Get()) car->InitializePlayer(*this);
}

void FuryRoadMode::OnWeaponSelected(StationaryWeaponType type) {
    if (type != StationaryWeaponType::AntiTank || !Player()) return;
    if (auto* car = playerCar.Get()) car->RefreshMachineGun();
}

bool FuryRoadMode::IsEnemyCar(const engine::Component& car) const {
    for (const auto& enemy : enemyVehicles)
        if (enemy.Get() == &car) return true;
    return false;
}

void FuryRoadMode::StopGun() {
    if (auto* car = playerCar.Get()) car->OnLevelFinished();
    if (auto* gun = Player()) gun->Stop();
}

void FuryRoadMode::StopPlayer(std::function<void()> onStopped) {
    if (auto* car = playerCar.Get())
        car->StopMoving(std::move(onStopped));
    else if (onStopped)
        onStopped();
}

void FuryRoadMode::OnFinishedAtRoadEnd() {
    for (auto& entry : enemyCharacters)
        if (auto* character = entry.Get()) character->DisposeHealthBar();
    for (auto& entry : enemyVehicles)
        if (auto* car = entry.Get()) car->DisposeHealthBar();
}

}  // namespace game
