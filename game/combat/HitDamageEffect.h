#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace engine {
class CameraNoise;
class VirtualCamera;
}  // namespace engine

namespace game {

class VignetteEffect;

// The player's weapon was hit: the screen edges redden and the live camera shakes, both
// fading out on game time.
class HitDamageEffect : public kernel::SingletonBehaviour<HitDamageEffect> {
public:
    float duration = 0.5f;
    float shakePower = 1.0f;
    float shakeFrequency = 1.0f;
    float maxPower = 6.0f;
    float powerGain = 1.0f;
    float powerDecrement = 1.0f;
    engine::Ref<VignetteEffect> vignette;

    void AddHit();
    float Power() const { return power; }
    void Serialize(engine::Fields& fields) override;

protected:
    void OnFrame() override;

private:
    engine::Routine Shake();
    // The authored vignette, else the one on the camera now showing: each weapon carries its
    // own camera, so the one to darken changes with the weapon.
    VignetteEffect* CurrentVignette();

    float power = 0.0f;
    engine::Ref<engine::VirtualCamera> currentVirtualCamera;
    engine::Ref<engine::CameraNoise> perlinNoise;
    engine::Ref<VignetteEffect> _cameraVignette;
    engine::RoutineHandle shakeRoutine;
};

}  // namespace game
