#include "game/combat/HitDamageEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "game/combat/VignetteEffect.h"

namespace game {

void HitDamageEffect::Serialize(engine::Fields& fields) {
    fields.Field("duration", duration);
    fields.Field("shakePower", shakePower);
    fields.Field("shakeFrequency", shakeFrequency);
    fields.Field("maxPower", maxPower);
    fields.Field("powerGain", powerGain);
    fields.Field("powerDecrement", powerDecrement);
    fields.Field("vignette", vignette);
}

void HitDamageEffect::AddHit() {
    power = std::clamp(power + powerGain, 0.0f, maxPower);
    if (shakeRoutine != engine::RoutineHandle{}) StopRoutine(shakeRoutine);
    shakeRoutine = StartRoutine(Shake());
}

engine::Routine HitDamageEffect::Shake() {
    engine::VirtualCamera* live = engine::CameraBrain::Current().LiveCamera();
    if (live != currentVirtualCamera.Get()) {
        currentVirtualCamera.Reset(live);
        perlinNoise.Reset(live ? live->Noise() : nullptr);
    }
    if (!perlinNoise) co_return;
    perlinNoise->AmplitudeGain = shakePower;
    perlinNoise->FrequencyGain = shakeFrequency;
    float t = 0.0f;
    while (true) {
        auto* noise = perlinNoise.Get();
        if (!noise) co_return;
        if (t >= 1.0f) {
            noise->AmplitudeGain = 0.0f;
            shakeRoutine = {};
            co_return;
        }
        noise->AmplitudeGain = shakePower * (1.0f - std::clamp(t, 0.0f, 1.0f));
        t += static_cast<float>(engine::Time::Current().DeltaTime()) / duration;
        co_await engine::NextFrame();
    }
}

VignetteEffect* HitDamageEffect::CurrentVignette() {
    if (auto* authored = vignette.Get()) return authored;
    engine::Camera* main = engine::Camera::Main();
    auto* shown = main ? main->GetGameObject().GetComponent<VignetteEffect>() : nullptr;
    // The camera left behind keeps no dark edges.
    if (auto* previous = _cameraVignette.Get(); previous && previous != shown) {
        previous->VignettePower = 0.0f;
        previous->SetEnabled(false);
    }
    _cameraVignette.Reset(shown);
    return shown;
}

void HitDamageEffect::OnFrame() {
    if (auto* effect = CurrentVignette()) {
        const float tolerance = std::max(1e-6f * std::fabs(power), std::numeric_limits<float>::min() * 8.0f);
        if (effect->Enabled() && std::fabs(power) < tolerance) {
            effect->SetEnabled(false);
        } else if (!effect->Enabled() && power > 0.0f) {
            effect->SetEnabled(true);
        }
        effect->VignettePower = power;
    }
    const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
    power = std::clamp(power - powerDecrement * dt, 0.0f, maxPower);
}

}  // namespace game
