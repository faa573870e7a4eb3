#include "haptics/VibrationEffect.h"

#include <stdexcept>
#include <string>

#include "haptics/LegacyVibration.h"
#include "haptics/Vibrator.h"
#include "haptics/internal/AndroidVibratorState.h"
#include "haptics/internal/Durations.h"

namespace haptics {
namespace {

void CheckAmplitude(std::int32_t amplitude) {
    if (amplitude < -1 || amplitude > 255) throw std::out_of_range("amplitude must be between -1 and 255");
}

}  // namespace

bool VibrationEffect::VibratePredefined(VibrationEffectConstants effectId) {
    return Play("createPredefined", {static_cast<std::int32_t>(effectId)});
}

bool VibrationEffect::VibrateOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
    CheckAmplitude(amplitude);
    if (amplitude == 0 || !internal::PlayableTimings({&milliseconds, 1}, "createOneShot")) return false;
    return Play("createOneShot", {milliseconds, amplitude});
}

bool VibrationEffect::VibrateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat) {
    if (!internal::PlayableTimings(timings, "createWaveform")) return false;
    return Play("createWaveform", {timings, repeat});
}

bool VibrationEffect::VibrateWaveform(const std::vector<std::int64_t>& timings,
                                      const std::vector<std::int32_t>& amplitudes, std::int32_t repeat) {
    if (!internal::PlayableTimings(timings, "createWaveform")) return false;
    if (internal::AndroidVibratorState::Get().HasAmplitudeControl) {
        for (auto amplitude : amplitudes) CheckAmplitude(amplitude);
        return Play("createWaveform", {timings, amplitudes, repeat});
    }
    return VibrateWaveform(timings, repeat) || LegacyVibration::VibrateInternal(timings, repeat);
}

void VibrationEffect::Cancel() {
    const auto& state = internal::AndroidVibratorState::Get();
    try {
        state.Java().CallVoid(state.VibratorService, "cancel");
    } catch (const std::exception& failure) {
        Vibrator::Log().Error("Error occured while calling cancel.", failure);
    }
}

bool VibrationEffect::Play(std::string_view method, const platform::android::JavaArgs& args) {
    const auto& state = internal::AndroidVibratorState::Get();
    try {
        auto& java = state.Java();
        auto effect = java.CallStaticObject(state.VibrationEffectClass, method, args);
        java.CallVoid(state.VibratorService, "vibrate", {effect.Ref()});
        return true;
    } catch (const std::exception& failure) {
        Vibrator::Log().Error("Error occured while calling " + std::string(method) + ".", failure);
        return false;
    }
}

}  // namespace haptics
