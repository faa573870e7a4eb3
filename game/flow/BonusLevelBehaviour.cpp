#include "game/flow/BonusLevelBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/combat/BonusModeBase.h"
#include "game/flow/BonusLevelHandler.h"
#include "game/flow/DefaultLevelHandler.h"
#include "game/flow/EngineExtensions.h"
#include "game/flow/LevelBehaviour.h"
#include "game/flow/WeaponManager.h"

namespace game {

void BonusLevelBehaviour::Initialize(CompletionAction onCompleted) {
    _onCompleted = std::move(onCompleted);
    BonusModeBase* mode = Mode();
    if (!mode) {
        EngineExtensions::LogError(this, "This bonus level has no mode to play.");
        return;
    }
    const auto* weapons = WeaponManager::Instance();
    const auto* settings =
        weapons ? weapons->GetStationaryWeaponSettings(StationaryWeaponType::AntiTank) : nullptr;
    mode->Initialize(settings ? *settings : StationaryWeaponSettings{},
                     [this](bool success) { Complete(success); });
}

PlayerBehaviourBase* BonusLevelBehaviour::Player() const {
    BonusModeBase* mode = Mode();
    return mode ? mode->Player() : nullptr;
}

BonusModeBase* BonusLevelBehaviour::Mode() const {
    return GetGameObject().GetComponent<BonusModeBase>();
}

std::type_index LevelBehaviour::HandlerType() const {
    return typeid(DefaultLevelHandler);
}

std::type_index AirChaseLevelBehaviour::HandlerType() const {
    return typeid(AirChaseLevelHandler);
}

std::type_index FuryRoadLevelBehaviour::HandlerType() const {
    return typeid(FuryRoadLevelHandler);
}

}  // namespace game
