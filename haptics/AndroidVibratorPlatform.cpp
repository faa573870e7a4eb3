#include "haptics/AndroidVibratorPlatform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "haptics/HapticFeedback.h"
#include "haptics/LegacyVibration.h"
#include "haptics/VibrationEffect.h"
#include "haptics/Vibrator.h"
#include "haptics/VibratorConfig.h"
#include "haptics/internal/AndroidVibratorState.h"
#include "haptics/internal/Durations.h"
#include "platform/android/VibratorNames.h"

namespace haptics {
namespace {

namespace android = platform::android;
using internal::AndroidVibratorState;

// The module's asset, or the values of a new one when it is missing.
std::shared_ptr<VibratorConfig> Config() {
    auto config = Vibrator::Config();
    return config ? config : std::make_shared<VibratorConfig>();
}

std::int32_t Amplitude(float intensity) {
    return static_cast<std::int32_t>(std::clamp(intensity, 0.0f, 1.0f) * 255);
}

}  // namespace

AndroidVibratorPlatform::AndroidVibratorPlatform(std::shared_ptr<android::AndroidBridge> bridge) {
    auto& state = AndroidVibratorState::Get();
    if (!state.Bridge) state.Bridge = std::move(bridge);
    auto& java = state.Java();

    auto versionClass = java.FindClass(android::VERSION_CLASS);
    if (!state.SDKVersion) state.SDKVersion = java.GetStaticInt(versionClass, android::SDK_INT_FIELD);
    const int level = *state.SDKVersion;
    state.SupportVibrationEffect = level >= android::API_VIBRATION_EFFECT;
    state.SupportPredefinedEffect = level >= android::API_PREDEFINED_EFFECT;
    state.SupportVibrationCompositionEffect = level >= android::API_COMPOSITION;
    state.SupportOverrideGlobalSetting = level < 33;

    if (!state.CurrentActivity) {
        auto playerClass = java.FindClass(android::PLAYER_CLASS);
        state.CurrentActivity = java.GetStaticObject(playerClass, android::CURRENT_ACTIVITY_FIELD);
    }
    if (!state.PlayerView) {
        auto ids = java.FindClass(android::R_ID_CLASS);
        const std::int32_t content = java.GetStaticInt(ids, android::CONTENT_FIELD);
        auto contentView = java.CallObject(state.CurrentActivity, "findViewById", {content});
        state.PlayerView = java.CallObject(contentView, "getChildAt", {std::int32_t{0}});
    }
    if (!state.VibratorService)
        state.VibratorService = java.CallObject(state.CurrentActivity, "getSystemService",
                                                {std::string(android::VIBRATOR_SERVICE)});
    if (!state.VibrationEffectClass && state.SupportVibrationEffect)
        state.VibrationEffectClass = java.FindClass(android::VIBRATION_EFFECT_CLASS);

    _canVibrate = state.VibratorService && java.CallBool(state.VibratorService, "hasVibrator");
    state.HasAmplitudeControl = state.SupportVibrationEffect && state.VibratorService &&
                                java.CallBool(state.VibratorService, "hasAmplitudeControl");
}

bool AndroidVibratorPlatform::VibrateTransient(float intensity, float /*sharpness*/) {
    if (std::isnan(intensity)) return false;  // no strength to clamp
    const auto config = Config();
    const float clamped = std::clamp(intensity, 0.0f, 1.0f);
    if (!HasAmplitudeControl() || config->AndroidUsePredefinedVibrationEffectsOnTransient) {
        VibrationEffectConstants effect = VibrationEffectConstants::EFFECT_TICK;
        if (clamped >= config->EffectHeavyClickMinIntensity)
            effect = VibrationEffectConstants::EFFECT_HEAVY_CLICK;
        else if (clamped >= config->EffectClickMinIntensity)
            effect = VibrationEffectConstants::EFFECT_CLICK;
        return PlayEffect(effect);
    }
    return VibrationEffect::VibrateOneShot(config->AndroidDefaultTransientVibrationDuration,
                                           Amplitude(clamped));
}

bool AndroidVibratorPlatform::VibrateContinuous(float intensity, float /*sharpness*/, float duration) {
    const auto milliseconds = internal::ToMilliseconds(duration);
    if (std::isnan(intensity) || !milliseconds) {
        Vibrator::Log().Error("Vibration refused: " + std::to_string(duration) + " s at intensity " +
                              std::to_string(intensity));
        return false;
    }
    if (!SupportVibrationEffect()) return LegacyVibration::VibrateInternal(*milliseconds);
    return VibrationEffect::VibrateOneShot(*milliseconds, Amplitude(intensity));
}

bool AndroidVibratorPlatform::VibrateImpactFeedback(UIVibrationType type) {
    const auto config = Config();
    auto found = config->AndroidVibrationEffectFallbacks.find(type);
    if (found == config->AndroidVibrationEffectFallbacks.end()) return false;
    return PlayEffect(found->second);
}

bool AndroidVibratorPlatform::VibrateNotificationFeedback(UIVibrationPreset preset) {
    const auto config = Config();
    auto found = config->AndroidUIVibrationPresetFallbacks.find(preset);
    if (found == config->AndroidUIVibrationPresetFallbacks.end()) return false;
    Vibrator::Vibrate(found->second);
    return true;
}

void AndroidVibratorPlatform::StopVibration() {
    VibrationEffect::Cancel();
}

bool AndroidVibratorPlatform::PlayEffect(VibrationEffectConstants effect) {
    if (SupportPredefinedEffect()) return VibrationEffect::VibratePredefined(effect);
    return HapticFallback(effect);
}

bool AndroidVibratorPlatform::HapticFallback(VibrationEffectConstants effect) {
    const auto config = Config();
    auto found = config->AndroidHapticFeedbackFallbacks.find(effect);
    if (found == config->AndroidHapticFeedbackFallbacks.end()) return false;
    if (HapticFeedback::Feedback(found->second, SupportOverrideGlobalSetting())) return true;
    if (SupportVibrationEffect())
        return VibrationEffect::VibrateOneShot(config->AndroidDefaultTransientVibrationDuration,
                                               VibrationEffect::DEFAULT_AMPLITUDE);
    return LegacyVibration::VibrateInternal(config->AndroidDefaultTransientVibrationDuration);
}

std::optional<int> AndroidVibratorPlatform::SDKVersion() {
    return AndroidVibratorState::Get().SDKVersion;
}
bool AndroidVibratorPlatform::SupportVibrationEffect() {
    return AndroidVibratorState::Get().SupportVibrationEffect;
}
bool AndroidVibratorPlatform::SupportPredefinedEffect() {
    return AndroidVibratorState::Get().SupportPredefinedEffect;
}
bool AndroidVibratorPlatform::SupportVibrationCompositionEffect() {
    return AndroidVibratorState::Get().SupportVibrationCompositionEffect;
}
bool AndroidVibratorPlatform::SupportOverrideGlobalSetting() {
    return AndroidVibratorState::Get().SupportOverrideGlobalSetting;
}
bool AndroidVibratorPlatform::HasAmplitudeControl() {
    return AndroidVibratorState::Get().HasAmplitudeControl;
}
android::AndroidBridge* AndroidVibratorPlatform::Bridge() {
    return AndroidVibratorState::Get().Bridge.get();
}

}  // namespace haptics
