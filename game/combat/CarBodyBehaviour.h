#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/combat/VehicleBodyBehaviour.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// A car whose wheels spin with its speed and fly off when it explodes.
class CarBodyBehaviour : public VehicleBodyBehaviour {
public:
    float wheelRadius = 0.4f;
    float explosionForce = 500.0f;

    bool IsRekt() const { return rekt; }

    void Explode() override;
    void HandleTurning(engine::Quaternion bodyRotation) override;
    void HandleSpeed(float currentSpeed) override;

    void Serialize(engine::Fields& fields) override;

protected:
    void OnDisable() override;
    void OnTeardown() override;

private:
    static constexpr float WHEEL_MASS = 5.0f;
    static constexpr float WHEEL_BLAST_RADIUS = 15.0f;
    static constexpr float WHEEL_BLAST_UPWARDS = -0.5f;

    engine::Ref<engine::GameObject> fireArea;
    engine::Ref<engine::ParticleSystem> smokeParticle;
    engine::Ref<engine::ParticleSystem> explosionParticle;
    std::vector<engine::Ref<engine::Collider>> wheels;
    engine::Ref<engine::AudioSource> explosionAudio;
    bool rekt = false;
};

}  // namespace game
