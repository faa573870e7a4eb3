#include "game/combat/RegisterCombat.h"

#include "engine/core/Registry.h"
#include "game/combat/AirChaseChopperBehaviour.h"
#include "game/combat/AirChaseEnemyVehicleBehaviour.h"
#include "game/combat/AirChaseMode.h"
#include "game/combat/AirChasePoliceCarBehaviour.h"
#include "game/combat/AudioPoolObject.h"
#include "game/combat/ButtonAudio.h"
#include "game/combat/CarBodyBehaviour.h"
#include "game/combat/DefaultSceneLightBehaviour.h"
#include "game/combat/DistanceIndicator.h"
#include "game/combat/EnemyAirVehicleBehaviour.h"
#include "game/combat/EnemyBaseBuildingBehaviour.h"
#include "game/combat/EnemyGroundVehicleBehaviour.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/EnemyMortarBehaviour.h"
#include "game/combat/EnemyMortarBulletBehaviour.h"
#include "game/combat/FuryRoadEnemyCharacterAttackerController.h"
#include "game/combat/FuryRoadEnemyVehicleBehaviour.h"
#include "game/combat/FuryRoadMode.h"
#include "game/combat/FuryRoadPlayerVehicleBehaviour.h"
#include "game/combat/HealthBarContainer.h"
#include "game/combat/HealthSliderView.h"
#include "game/combat/HitDamageEffect.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/combat/MachineGunTutorialBehaviour.h"
#include "game/combat/MortarBarrelView.h"
#include "game/combat/MortarBulletBehaviour.h"
#include "game/combat/MortarPlayerBehaviour.h"
#include "game/combat/MortarTutorialBehaviour.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ParticleBulletBehaviour.h"
#include "game/combat/ParticleCallback.h"
#include "game/combat/PhysicalButtonAnimationBehaviour.h"
#include "game/combat/PlayerController.h"
#include "game/combat/Rotateobject.h"
#include "game/combat/TankBodyBehaviour.h"
#include "game/combat/TargetIndicatorView.h"
#include "game/combat/TerrainRand.h"
#include "game/combat/TurnOffOnObjectDeath.h"
#include "game/combat/TutorialManager.h"
#include "game/combat/VignetteEffect.h"
#include "game/combat/WeaponCameraBehaviour.h"
#include "game/combat/WorldSpaceAnchorElement.h"
#include "game/combat/destruction.h"

namespace game {

void RegisterCombat(engine::Registry& registry) {
    registry.AddComponent<AudioPoolObject>("AudioPoolObject");
    registry.AddComponent<ButtonAudio>("ButtonAudio");
    registry.AddComponent<DefaultSceneLightBehaviour>("DefaultSceneLightBehaviour");
    registry.AddComponent<DistanceIndicator>("DistanceIndicator");
    registry.AddComponent<EnemyAirVehicleBehaviour>("EnemyAirVehicleBehaviour");
    registry.AddComponent<EnemyBaseBuildingBehaviour>("EnemyBaseBuildingBehaviour");
    registry.AddComponent<EnemyGroundVehicleBehaviour>("EnemyGroundVehicleBehaviour");
    registry.AddComponent<EnemyManager>("EnemyManager");
    registry.AddComponent<EnemyMortarBehaviour>("EnemyMortarBehaviour");
    registry.AddComponent<EnemyMortarBulletBehaviour>("EnemyMortarBulletBehaviour");
    registry.AddComponent<HealthSliderView>("HealthSliderView");
    registry.AddComponent<HitDamageEffect>("HitDamageEffect");
    registry.AddComponent<MachineGunPlayerBehaviour>("MachineGunPlayerBehaviour");
    registry.AddComponent<MachineGunTutorialBehaviour>("MachineGunTutorialBehaviour");
    registry.AddComponent<MortarBulletBehaviour>("MortarBulletBehaviour");
    registry.AddComponent<MortarPlayerBehaviour>("MortarPlayerBehaviour");
    registry.AddComponent<MortarTutorialBehaviour>("MortarTutorialBehaviour");
    registry.AddComponent<ObjectPool>("ObjectPool");
    registry.AddComponent<ParticleBulletBehaviour>("ParticleBulletBehaviour");
    registry.AddComponent<ParticleCallback>("ParticleCallback");
    registry.AddComponent<PhysicalButtonAnimationBehaviour>("PhysicalButtonAnimationBehaviour");
    registry.AddComponent<PlayerController>("PlayerController");
    registry.AddComponent<MortarBarrelView>("MortarBarrelView");
    registry.AddComponent<Rotateobject>("Rotateobject");
    registry.AddComponent<TargetIndicatorView>("TargetIndicatorView");
    registry.AddComponent<TerrainRand>("TerrainRand");
    registry.AddComponent<TurnOffOnObjectDeath>("TurnOffOnObjectDeath");
    registry.AddComponent<TutorialManager>("TutorialManager");
    registry.AddComponent<VignetteEffect>("VignetteEffect");
    registry.AddComponent<WeaponCameraBehaviour>("WeaponCameraBehaviour");
    registry.AddComponent<WorldSpaceAnchorElement>("WorldSpaceAnchorElement");
    registry.AddComponent<destruction>("destruction");
    // The bonus modes.
    registry.AddComponent<AirChaseChopperBehaviour>("AirChaseChopperBehaviour");
    registry.AddComponent<AirChaseEnemyVehicleBehaviour>("AirChaseEnemyVehicleBehaviour");
    registry.AddComponent<AirChaseMode>("AirChaseMode");
    registry.AddComponent<AirChasePoliceCarBehaviour>("AirChasePoliceCarBehaviour");
    registry.AddComponent<CarBodyBehaviour>("CarBodyBehaviour");
    registry.AddComponent<FuryRoadEnemyCharacterAttackerController>(
        "FuryRoadEnemyCharacterAttackerController");
    registry.AddComponent<FuryRoadEnemyVehicleBehaviour>("FuryRoadEnemyVehicleBehaviour");
    registry.AddComponent<FuryRoadMode>("FuryRoadMode");
    registry.AddComponent<FuryRoadPlayerVehicleBehaviour>("FuryRoadPlayerVehicleBehaviour");
    registry.AddComponent<HealthBarContainer>("HealthBarContainer");
    registry.AddComponent<TankBodyBehaviour>("TankBodyBehaviour");
}

}  // namespace game
