#include "game/combat/EnemyAirVehicleBehaviour.h"

#include <algorithm>

#include "engine/animation/SplineFollower.h"
#include "engine/animation/SplinePath.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/ICombatLevel.h"
#include "game/combat/PlayerBehaviourBase.h"

namespace game {

void EnemyAirVehicleBehaviour::Serialize(engine::Fields& fields) {
    EnemyVehicleBase::Serialize(fields);
    fields.Field("_propellers", _propellers);
    fields.Field("_speed", _speed);
    fields.Field("_splineController", _splineController);
    fields.Field("_propellerRotation", _propellerRotation);
    fields.Field("_fireBoxCollider", _fireBoxCollider);
    fields.Field("_minimumFireAreaSize", _minimumFireAreaSize);
}

void EnemyAirVehicleBehaviour::Initialize(const CombatArguments& arguments) {
    if (!_splineController) _splineController.Reset(GetGameObject().GetComponent<engine::SplineFollower>());
    auto* container = ArgumentObject<engine::Transform>(arguments, 2);
    if (!container) return;
    engine::Transform* chosen = RandomChild(*container);
    auto* path = chosen ? chosen->GetGameObject().GetComponent<engine::SplinePath>() : nullptr;
    if (!path) return;
    // No later aircraft of the level takes the same path.
    chosen->SetParent(container->Parent(), true);
    if (const float* speed = ArgumentValue<float>(arguments, 3)) _speed = *speed;
    if (auto* follower = _splineController.Get()) {
        follower->SetPath(path);
        follower->SetPosition(engine::Random::Current().Range(0.0f, 1.0f));
        follower->Speed = _speed;
    }
    _propellerRotateDelegate.clear();
    for (auto& entry : _propellers) {
        _propellerRotateDelegate.push_back([this, propeller = entry] {
            if (Stopped || IsDestroyed() || !propeller) return;
            const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
            propeller->Rotate(_propellerRotation * 540.0f * dt);
        });
    }
    if (auto* follower = _splineController.Get()) follower->Play();
    EnemyVehicleBase::Initialize(arguments);
}

void EnemyAirVehicleBehaviour::Stop() {
    EnemyVehicleBase::Stop();
    _propellerRotateDelegate.clear();
}

engine::Vector3 EnemyAirVehicleBehaviour::FireAreaSize(engine::Vector3 toPlayer) const {
    const engine::Vector3 d = toPlayer.Magnitude() > 1e-5f ? toPlayer.Normalized() : engine::Vector3::Zero;
    const engine::Vector3 v = GetTransform().Forward() * _speed;
    const engine::Vector3 across = d.SqrMagnitude() > 0.0f ? v - d * engine::Vector3::Dot(v, d) : v;
    const float s = across.Magnitude();
    return engine::Vector3(std::max(s, _minimumFireAreaSize.x), std::max(1.5f * s, _minimumFireAreaSize.y),
                           std::max(2.0f * s, _minimumFireAreaSize.z));
}

void EnemyAirVehicleBehaviour::OnFrame() {
    for (auto& spin : _propellerRotateDelegate) spin();
    ICombatLevel* level = CombatFlow::Current().CurrentLevel();
    PlayerBehaviourBase* player = level ? level->Player() : nullptr;
    auto* box = _fireBoxCollider.Get();
    if (!player || !box) return;
    box->SetSize(FireAreaSize(player->GetTransform().Position() - GetTransform().Position()));
}

bool EnemyAirVehicleBehaviour::Raycast(engine::Transform& gun, engine::Vector3 forward,
                                       engine::RaycastHit& hit) {
    const int layer = GetGameObject().GetEngine().GetLayers().NameToLayer("Default");
    return engine::Physics::Raycast(gun.Position() + forward * AimForwardMultiplier, forward, hit, RAY_LENGTH,
                                    layer >= 0 ? 1 << layer : 0);
}

bool EnemyAirVehicleBehaviour::RequestHit() {
    auto* manager = EnemyManager::Instance();
    return manager && manager->RequestAircraftHit();
}

void EnemyAirVehicleBehaviour::OnKilled() {
    if (auto* follower = _splineController.Get()) engine::Destroy(*follower);
    if (auto* body = PhysicsBody.Get()) body->SetKinematic(false);
}

}  // namespace game
