#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

// The visible body of a bonus-mode car. The moving car tells it each frame how it turned and
// how fast it goes, and once that it was destroyed; the body decides how that looks.
class VehicleBodyBehaviour : public engine::Component {
public:
    virtual void Explode() = 0;
    virtual void HandleTurning(engine::Quaternion bodyRotation) = 0;
    virtual void HandleSpeed(float currentSpeed) = 0;

    // Through the audio registry; an absent source is ignored.
    void PlayAudio(engine::AudioSource* source);
    void StopAudio(engine::AudioSource* source);

protected:
    // The flash, then the smoke a moment later, in scaled game time.
    engine::Routine ExplosionSequence(engine::ParticleSystem* explosion, engine::ParticleSystem* smoke);
    static constexpr double SMOKE_DELAY_SECONDS = 0.15;
};

}  // namespace game
