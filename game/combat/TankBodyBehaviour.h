#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/VehicleBodyBehaviour.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// A heavy vehicle that breaks into pieces carrying the motion it had in its last frame.
class TankBodyBehaviour : public VehicleBodyBehaviour {
public:
    engine::Rigidbody* Body() const { return body.Get(); }
    void SetBody(engine::Rigidbody* rigidbody) { body.Reset(rigidbody); }
    bool IsRekt() const { return rekt; }
    engine::Vector3 Velocity() const { return velocity; }
    // Radians per second.
    engine::Vector3 AngularVelocity() const { return angularVelocity; }

    void Explode() override;
    void HandleTurning(engine::Quaternion bodyRotation) override;
    void HandleSpeed(float currentSpeed) override;

    void Serialize(engine::Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTeardown() override;

private:
    engine::Routine PlayEngineAudioOnceEnabled();
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::GameObject> fireArea;
    engine::Ref<engine::ParticleSystem> smokeParticle;
    engine::Ref<engine::ParticleSystem> explosionParticle;
    float explosionForce = 500.0f;
    float explosionRadius = 10.0f;
    float explosionUpwardsModifier = 1.0f;
    std::vector<engine::Ref<engine::Transform>> fractures;
    engine::Ref<engine::AudioSource> engineAudio;
    engine::Ref<engine::AudioSource> explosionAudio;
    bool rekt = false;
    engine::Vector3 velocity;
    engine::Vector3 angularVelocity;
};

}  // namespace game
