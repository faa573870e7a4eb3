#include "game/combat/TankBodyBehaviour.h"

#include <cmath>
#include <numbers>

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

namespace game {
namespace {

// The turn from one angle to another the short way round, in (-180, 180].
float AngleDifference(float from, float to) {
    float difference = std::fmod(to - from, 360.0f);
    if (difference > 180.0f) difference -= 360.0f;
    if (difference <= -180.0f) difference += 360.0f;
    return difference;
}

}  // namespace

void TankBodyBehaviour::Serialize(engine::Fields& fields) {
    fields.Field("body", body);
    fields.Field("fireArea", fireArea);
    fields.Field("smokeParticle", smokeParticle);
    fields.Field("explosionParticle", explosionParticle);
    fields.Field("explosionForce", explosionForce);
    fields.Field("explosionRadius", explosionRadius);
    fields.Field("explosionUpwardsModifier", explosionUpwardsModifier);
    fields.Field("fractures", fractures);
    fields.Field("engineAudio", engineAudio);
    fields.Field("explosionAudio", explosionAudio);
}

void TankBodyBehaviour::HandleTurning(engine::Quaternion bodyRotation) {
    engine::Transform& transform = GetTransform();
    const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
    // Without a frame time there is no rate to work out; the last one stands.
    if (dt > 0.0f) {
        const engine::Vector3 from = transform.LocalEulerAngles();
        const engine::Vector3 to = bodyRotation.EulerAngles();
        const float perSecond = std::numbers::pi_v<float> / 180.0f / dt;
        angularVelocity = engine::Vector3(AngleDifference(from.x, to.x), AngleDifference(from.y, to.y),
                                          AngleDifference(from.z, to.z)) *
                          perSecond;
    }
    transform.SetLocalRotation(bodyRotation);
}

void TankBodyBehaviour::HandleSpeed(float currentSpeed) {
    velocity = GetTransform().Forward() * currentSpeed;
}

void TankBodyBehaviour::Explode() {
    if (rekt) return;
    rekt = true;
    if (auto* area = fireArea.Get()) area->SetActive(false);
    StopAudio(engineAudio.Get());
    PlayAudio(explosionAudio.Get());
    StartRoutine(ExplosionSequence(explosionParticle.Get(), smokeParticle.Get()));
    if (fractures.empty()) return;
    const float mass = body ? body->Mass() : 1.0f;
    const float pieceMass = mass / static_cast<float>(fractures.size());
    const engine::Vector3 centre = body ? body->Position() : GetTransform().Position();
    for (auto& fracture : fractures) {
        auto* piece = fracture.Get();
        if (!piece) continue;
        auto& pieceBody = piece->GetGameObject().AddComponent<engine::Rigidbody>();
        pieceBody.SetMass(pieceMass);
        pieceBody.SetVelocity(velocity);
        pieceBody.SetAngularVelocity(angularVelocity);
        pieceBody.AddExplosionForce(explosionForce, centre, explosionRadius, explosionUpwardsModifier,
                                    engine::ForceMode::Impulse);
    }
}

void TankBodyBehaviour::OnEnable() {
    // The source sits on a child, which is enabled after this body: played at once it would be
    // refused as disabled and never start.
    StartRoutine(PlayEngineAudioOnceEnabled());
}

engine::Routine TankBodyBehaviour::PlayEngineAudioOnceEnabled() {
    co_await engine::EndOfFrame();
    if (!rekt) PlayAudio(engineAudio.Get());
}

void TankBodyBehaviour::OnDisable() {
    if (auto* particles = explosionParticle.Get()) particles->Stop();
    StopAudio(engineAudio.Get());
    StopAudio(explosionAudio.Get());
}

void TankBodyBehaviour::OnTeardown() {
    // Pieces moved out of the body's tree do not go with it.
    if (!rekt) return;
    for (auto& fracture : fractures)
        if (auto* piece = fracture.Get(); piece && !piece->IsChildOf(GetTransform()))
            engine::Destroy(piece->GetGameObject());
}

}  // namespace game
