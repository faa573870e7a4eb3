#include "game/combat/VehicleBodyBehaviour.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/routine/Waits.h"
#include "game/combat/ICombatFlow.h"

namespace game {

void VehicleBodyBehaviour::PlayAudio(engine::AudioSource* source) {
    if (source) CombatFlow::Current().PlayAudio(*source);
}

void VehicleBodyBehaviour::StopAudio(engine::AudioSource* source) {
    if (source) CombatFlow::Current().StopAudio(*source);
}

engine::Routine VehicleBodyBehaviour::ExplosionSequence(engine::ParticleSystem* explosion,
                                                        engine::ParticleSystem* smoke) {
    engine::Ref<engine::ParticleSystem> smokeRef(smoke);
    if (explosion) explosion->Play();
    co_await engine::Seconds(SMOKE_DELAY_SECONDS);
    if (auto* particles = smokeRef.Get()) particles->Play();
}

}  // namespace game
