#include "game/combat/CarBodyBehaviour.h"

#include <numbers>

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace game {

void CarBodyBehaviour::Serialize(engine::Fields& fields) {
    fields.Field("wheelRadius", wheelRadius);
    fields.Field("explosionForce", explosionForce);
    fields.Field("fireArea", fireArea);
    fields.Field("smokeParticle", smokeParticle);
    fields.Field("explosionParticle", explosionParticle);
    fields.Field("wheels", wheels);
    fields.Field("explosionAudio", explosionAudio);
}

void CarBodyBehaviour::HandleTurning(engine::Quaternion bodyRotation) {
    GetTransform().SetLocalRotation(bodyRotation);
}

void CarBodyBehaviour::HandleSpeed(float currentSpeed) {
    if (wheelRadius <= 0.0f) return;
    const float degrees = currentSpeed / wheelRadius * 180.0f / std::numbers::pi_v<float> *
                          static_cast<float>(engine::Time::Current().DeltaTime());
    for (auto& wheel : wheels)
        if (auto* collider = wheel.Get()) collider->GetTransform().Rotate(engine::Vector3(degrees, 0, 0));
}

void CarBodyBehaviour::Explode() {
    if (rekt) return;
    rekt = true;
    if (auto* area = fireArea.Get()) area->SetActive(false);
    PlayAudio(explosionAudio.Get());
    StartRoutine(ExplosionSequence(explosionParticle.Get(), smokeParticle.Get()));
    const engine::Vector3 centre = GetTransform().Position();
    for (auto& wheel : wheels) {
        auto* collider = wheel.Get();
        if (!collider) continue;
        collider->GetTransform().SetParent(nullptr);
        collider->SetEnabled(true);
        auto& body = collider->GetGameObject().AddComponent<engine::Rigidbody>();
        body.SetMass(WHEEL_MASS);
        body.AddExplosionForce(explosionForce, centre, WHEEL_BLAST_RADIUS, WHEEL_BLAST_UPWARDS,
                               engine::ForceMode::Force);
    }
}

void CarBodyBehaviour::OnDisable() {
    if (auto* particles = explosionParticle.Get()) particles->Stop();
    StopAudio(explosionAudio.Get());
}

void CarBodyBehaviour::OnTeardown() {
    // The thrown wheels left the car's tree; they go with it.
    if (!rekt) return;
    for (auto& wheel : wheels)
        if (auto* collider = wheel.Get()) engine::Destroy(collider->GetGameObject());
}

}  // namespace game
