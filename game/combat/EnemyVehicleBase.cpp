#include "game/combat/EnemyVehicleBase.h"

#include <algorithm>

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/ISliderView.h"
#include "game/combat/PlayerBehaviourBase.h"
#include "game/combat/TargetIndicatorView.h"
#include "haptics/Vibrator.h"

namespace game {
namespace {

// Angles as the scene reports them (0..360), clamped to a range.
float ClampAngle(float degrees, engine::Vector2 range) {
    return std::clamp(degrees, range.x, range.y);
}

// Walks in order and stops at the first system already in the wanted state.
void ToggleUntilSettled(std::vector<engine::Ref<engine::ParticleSystem>>& systems, bool on) {
    for (auto& entry : systems) {
        auto* system = entry.Get();
        if (!system) continue;
        if (system->IsPlaying() == on) return;
        on ? system->Play() : system->Stop();
    }
}

}  // namespace

void EnemyVehicleBase::Serialize(engine::Fields& fields) {
    EnemyBehaviourBase::Serialize(fields);
    fields.Field("Type", Type);
    fields.Field("SmokeParticles", SmokeParticles);
    fields.Field("ExplosionParticles", ExplosionParticles);
    fields.Field("FireParticles", FireParticles);
    fields.Field("HullCollider", HullCollider);
    fields.Field("Guns", Guns);
    fields.Field("Damage", Damage);
    fields.Field("GunRotationXRange", GunRotationXRange);
    fields.Field("GunRotationYRange", GunRotationYRange);
    fields.Field("GunRotationZRange", GunRotationZRange);
    fields.Field("AimForwardMultiplier", AimForwardMultiplier);
    fields.Field("Fractures", Fractures);
    fields.Field("ExplosionForce", ExplosionForce);
    fields.Field("ExplosionRadius", ExplosionRadius);
    fields.Field("ExplosionUpwardsModifier", ExplosionUpwardsModifier);
    fields.Field("EngineAudio", EngineAudio);
    fields.Field("ExplosionAudio", ExplosionAudio);
    fields.Field("FireAudio", FireAudio);
}

void EnemyVehicleBase::OnWake() {
    EnemyBehaviourBase::OnWake();
    PhysicsBody.Reset(GetGameObject().GetComponent<engine::Rigidbody>());
}

void EnemyVehicleBase::Initialize(const CombatArguments& arguments) {
    EnemyBehaviourBase::Initialize(arguments);
    auto* indicator = ArgumentObject<game::TargetIndicatorView>(arguments, 1);
    if (!indicator) return;
    TargetIndicatorView.Reset(indicator);
    InitializeTargetIndicator();
    PlayAudio(EngineAudio.Get());
    Rate = engine::Random::Current().Range(-FireRate, FireRate);
}

void EnemyVehicleBase::InitializeTargetIndicator() {
    auto* indicator = TargetIndicatorView.Get();
    if (!indicator) return;
    indicator->target = IndicatorTarget ? IndicatorTarget : engine::Ref<engine::Transform>(&GetTransform());
    indicator->player.Reset(Target ? &Target->GetTransform() : nullptr);
    indicator->indicatorSprite = Icon;
    HealthView.Reset(indicator->GetGameObject().GetComponentInChildren<ISliderView>(true));
}

void EnemyVehicleBase::SetTarget(PlayerBehaviourBase* player) {
    Target.Reset(player);
    InitializeTargetIndicator();
}

void EnemyVehicleBase::Stop() {
    Stopped = true;
    ICombatFlow& flow = CombatFlow::Current();
    for (auto* audio : {ExplosionAudio.Get(), EngineAudio.Get(), FireAudio.Get()})
        if (audio) flow.UnregisterAudio(*audio);
}

void EnemyVehicleBase::OnFixedStep() {
    if (!Stopped && Health > 0) AimAndShoot();
}

void EnemyVehicleBase::AimAndShoot() {
    auto* target = Target.Get();
    if (Guns.empty() || !target) return;
    Rate += static_cast<float>(engine::Time::Current().FixedDeltaTime());
    const bool due = FireRate < Rate;
    for (auto& entry : Guns) {
        auto* gun = entry.Get();
        if (!gun) continue;
        engine::Vector3 dir = target->GetTransform().Position() - GetTransform().Position();
        dir = dir.Magnitude() > 1e-5f ? dir.Normalized() : engine::Vector3::Zero;
        if (dir.SqrMagnitude() > 0.0f) gun->SetRotation(engine::Quaternion::LookRotation(dir));
        const engine::Vector3 angles = gun->LocalEulerAngles();
        gun->SetLocalEulerAngles(engine::Vector3(ClampAngle(angles.x, GunRotationXRange),
                                                 ClampAngle(angles.y, GunRotationYRange),
                                                 ClampAngle(angles.z, GunRotationZRange)));
        if (!due) continue;
        engine::RaycastHit hit;
        if (!Raycast(*gun, dir, hit) || !hit.Collider) continue;
        engine::GameObject& struck = hit.Body ? hit.Body->GetGameObject() : hit.Collider->GetGameObject();
        auto* player = struck.GetComponent<PlayerBehaviourBase>();
        if (!player || !RequestHit()) continue;
        player->GetHit(Damage, GetTransform().Position(), std::nullopt);
        PlayAudio(FireAudio.Get());
        ToggleFireParticles(true);
    }
    if (due) Rate = 0.0f;
}

bool EnemyVehicleBase::Raycast(engine::Transform& gun, engine::Vector3 forward, engine::RaycastHit& hit) {
    return engine::Physics::Raycast(gun.Position() + forward * AimForwardMultiplier, forward, hit);
}

void EnemyVehicleBase::GetHit(int damage, std::optional<engine::Vector3> position,
                              std::optional<engine::Vector3>) {
    if (Stopped || Health <= 0) return;
    if (position) Hit().Raise(*position);
    Health -= damage;
    UpdateHealthView();
    if (static_cast<float>(InitialHealth) * 0.5f >= static_cast<float>(Health)) ToggleSmokeParticles(true);
    if (Health > 0) return;
    haptics::Vibrator::Vibrate(haptics::UIVibrationPreset::Success);
    ToggleSmokeParticles(false);
    ToggleExplosionParticles(true);
    ExplodeFractures();
    StopAudio(EngineAudio.Get());
    PlayAudio(ExplosionAudio.Get());
    InvokeDestroyedEvent();
    OnKilled();
}

void EnemyVehicleBase::ExplodeFractures() {
    if (Fractures.empty()) return;
    auto* body = PhysicsBody.Get();
    const engine::Vector3 velocity = body ? body->Velocity() : engine::Vector3::Zero;
    const engine::Vector3 angular = body ? body->AngularVelocity() : engine::Vector3::Zero;
    const float mass = body ? body->Mass() : 1.0f;
    const float share = mass / static_cast<float>(Fractures.size());
    // Removal waits for the end of the frame, so the body read above stays valid meanwhile.
    if (body) engine::Destroy(*body);
    if (auto* hull = HullCollider.Get()) engine::Destroy(*hull);
    const engine::Vector3 centre = GetTransform().Position();
    for (auto& entry : Fractures) {
        auto* fracture = entry.Get();
        if (!fracture) continue;
        auto& piece = fracture->GetGameObject().AddComponent<engine::Rigidbody>();
        piece.SetMass(share);
        piece.SetVelocity(velocity);
        piece.SetAngularVelocity(angular);
        piece.AddExplosionForce(ExplosionForce, centre, ExplosionRadius, ExplosionUpwardsModifier,
                                engine::ForceMode::Impulse);
    }
}

void EnemyVehicleBase::ToggleSmokeParticles(bool on) {
    for (auto& entry : SmokeParticles) {
        auto* system = entry.Get();
        if (!system || system->IsPlaying() == on) continue;
        on ? system->Play() : system->Stop();
    }
}

void EnemyVehicleBase::ToggleFireParticles(bool on) {
    ToggleUntilSettled(FireParticles, on);
}
void EnemyVehicleBase::ToggleExplosionParticles(bool on) {
    ToggleUntilSettled(ExplosionParticles, on);
}

engine::Transform* EnemyVehicleBase::RandomChild(const engine::Transform& parent) {
    if (parent.ChildCount() == 0) return nullptr;
    return parent.GetChild(engine::Random::Current().Range(0, parent.ChildCount()));
}

}  // namespace game
