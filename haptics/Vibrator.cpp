#include "haptics/Vibrator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/routine/Task.h"
#include "haptics/AndroidVibratorPlatform.h"
#include "haptics/VibratorDebugger.h"
#include "haptics/internal/Durations.h"
#include "kernel/logging/LogManager.h"
#include "kernel/toolkit/RealtimeDelay.h"
#include "kernel/toolkit/SingletonReset.h"
#include "platform/android/AndroidBridge.h"

namespace haptics {
namespace {

struct FacadeState {
    bool PlatformMade = false;
    std::unique_ptr<IVibratorPlatform> Platform;
    std::optional<bool> Enabled;
};

FacadeState& Storage() {
    static FacadeState state;
    return state;
}

void Reset() {
    Storage() = FacadeState{};
}

FacadeState& Facade() {
    static const bool registered = (kernel::internal::RegisterSingletonReset(&Reset), true);
    (void)registered;
    return Storage();
}

std::unique_ptr<IVibratorPlatform> MakePlatform() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    kernel::internal::ResetSingletonsWithEngine();
    const auto& settings = engine::Engine::Current().GetSettings();
    if (!settings.GetBool("android.device", false)) return nullptr;
    platform::android::AndroidBridgeSettings device;
    device.Vibrator.ApiLevel = settings.GetInt("android.apiLevel", device.Vibrator.ApiLevel);
    try {
        return std::make_unique<AndroidVibratorPlatform>(
            std::make_shared<platform::android::AndroidBridge>(device));
    } catch (const std::exception& failure) {
        // The game goes on without vibration rather than without its facade.
        Vibrator::Log().Error("The vibrator cannot be reached; vibrations are off for this run.", failure);
        return nullptr;
    }
}

engine::Task<void> PlaySequence(std::vector<UIVibrationSequence> sequence) {
    for (const auto& item : sequence) {
        const double milliseconds = std::max(0.0, std::round(static_cast<double>(item.Delay) * 1000));
        // A zero wait would still resume a frame later; the item plays now instead.
        if (milliseconds > 0 && !co_await kernel::RealtimeDelay::Wait(milliseconds / 1000)) co_return;
        Vibrator::Vibrate(item.Type);
    }
}

}  // namespace

const kernel::ILog& Vibrator::Log() {
    return kernel::LogManager::GetLogger("Vibrator");
}

bool Vibrator::Enabled() {
    auto& state = Facade();
    if (!state.Enabled) {
        auto config = Config();
        state.Enabled = config && config->Enabled();
    }
    return *state.Enabled;
}

void Vibrator::SetEnabled(bool enabled) {
    Facade().Enabled = enabled;
}

IVibratorPlatform* Vibrator::Platform() {
    auto& state = Facade();
    if (!state.PlatformMade) {
        state.PlatformMade = true;
        state.Platform = MakePlatform();
    }
    return state.Platform.get();
}

bool Vibrator::CanVibrate() {
    auto* platform = Platform();
    return platform && platform->CanVibrate();
}

bool Vibrator::Vibrate(float intensity, float sharpness) {
    if (!Enabled() || std::isnan(intensity)) return false;
    if (auto* platform = Platform()) return platform->VibrateTransient(intensity, sharpness);
    Log().DebugFormat("Vibrated with intensity {0}, sharpness {1}", {intensity, sharpness});
    return false;
}

bool Vibrator::Vibrate(float duration, float intensity, float sharpness) {
    if (!Enabled()) return false;
    // Neither a strength nor a length the device could take: nothing reaches it.
    if (std::isnan(intensity) || !internal::ToMilliseconds(duration)) {
        Log().Warn("Vibration refused: " + std::to_string(duration) + " s at intensity " +
                   std::to_string(intensity));
        return false;
    }
    if (auto* platform = Platform()) return platform->VibrateContinuous(intensity, sharpness, duration);
    Log().DebugFormat("Vibrated: {0} seconds, with intensity {1} and sharpness {2}",
                      {duration, intensity, sharpness});
    return false;
}

bool Vibrator::Vibrate(UIVibrationType type) {
    if (!Enabled()) return false;
    if (auto* platform = Platform()) return platform->VibrateImpactFeedback(type);
    Log().Debug("Vibrated: " + std::string(ToString(type)));
    return false;
}

bool Vibrator::Vibrate(UIVibrationPreset preset) {
    if (!Enabled()) return false;
    if (auto* platform = Platform()) return platform->VibrateNotificationFeedback(preset);
    Log().Debug("Vibration preset: " + std::string(ToString(preset)));
    return false;
}

void Vibrator::Vibrate(std::vector<UIVibrationSequence> sequence) {
    if (!Enabled()) return;
    PlaySequence(std::move(sequence));
}

void Vibrator::Cancel() {
    if (!Enabled()) return;
    if (auto* platform = Platform()) platform->StopVibration();
    Log().Debug("Vibrations are cancelled");
}

void Vibrator::Initialize(SetResult setResult) {
    if (setResult) setResult(kernel::InitializationResult::Initialized);
}

}  // namespace haptics
