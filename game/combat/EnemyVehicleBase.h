#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/combat/EnemyBehaviourBase.h"
#include "game/combat/VehicleType.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
struct RaycastHit;
}  // namespace engine

namespace game {

// What tanks and aircraft share: guns turned to the player, a shot clock, hits granted by
// the enemy manager, smoke at half health and a break-up into pieces at zero.
class EnemyVehicleBase : public EnemyBehaviourBase {
public:
    VehicleType Type = VehicleType::Tank;
    std::vector<engine::Ref<engine::ParticleSystem>> SmokeParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> ExplosionParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> FireParticles;
    engine::Ref<engine::Rigidbody> PhysicsBody;
    engine::Ref<engine::Collider> HullCollider;
    std::vector<engine::Ref<engine::Transform>> Guns;
    int Damage = 2;
    engine::Vector2 GunRotationXRange{-360.0f, 360.0f};
    engine::Vector2 GunRotationYRange{-360.0f, 360.0f};
    engine::Vector2 GunRotationZRange{-360.0f, 360.0f};
    float AimForwardMultiplier = 5.0f;
    std::vector<engine::Ref<engine::Collider>> Fractures;
    float ExplosionForce = 20.0f;
    float ExplosionRadius = 15.0f;
    float ExplosionUpwardsModifier = 5.0f;
    engine::Ref<engine::AudioSource> EngineAudio;
    engine::Ref<engine::AudioSource> ExplosionAudio;
    engine::Ref<engine::AudioSource> FireAudio;

    // Whether Initialize found everything it needed (a vehicle that did not stays inactive).
    bool IsInitialized() const { return static_cast<bool>(Target); }

    // [0] player weapon, [1] its indicator; [2] and [3] are the kind's own.
    void Initialize(const CombatArguments& arguments) override;
    void GetHit(int damage, std::optional<engine::Vector3> position,
                std::optional<engine::Vector3> rotation) override;
    void SetTarget(PlayerBehaviourBase* player) override;
    void Stop() override;
    void InitializeTargetIndicator();

    void Serialize(engine::Fields& fields) override;

protected:
    void OnWake() override;
    void OnFixedStep() override;

    virtual void AimAndShoot();
    virtual bool Raycast(engine::Transform& gun, engine::Vector3 forward, engine::RaycastHit& hit);
    virtual bool RequestHit() = 0;
    virtual void ExplodeFractures();
    // What a vehicle destroyed by a hit stops doing.
    virtual void OnKilled() = 0;

    void ToggleSmokeParticles(bool on);
    void ToggleFireParticles(bool on);
    void ToggleExplosionParticles(bool on);
    // A child drawn uniformly from the game's random source, or none.
    static engine::Transform* RandomChild(const engine::Transform& parent);
};

}  // namespace game
