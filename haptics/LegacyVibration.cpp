#include "haptics/LegacyVibration.h"

#include "haptics/Vibrator.h"
#include "haptics/internal/AndroidVibratorState.h"
#include "haptics/internal/Durations.h"

namespace haptics {
namespace {

bool Vibrate(const platform::android::JavaArgs& args) {
    const auto& state = internal::AndroidVibratorState::Get();
    try {
        state.Java().CallVoid(state.VibratorService, "vibrate", args);
        return true;
    } catch (const std::exception& failure) {
        Vibrator::Log().Error("Error occurred while calling \"vibrate\"", failure);
        return false;
    }
}

}  // namespace

// Below API level 26 the device takes any number: the range is checked here.
bool LegacyVibration::VibrateInternal(std::int64_t milliseconds) {
    if (!internal::PlayableTimings({&milliseconds, 1}, "vibrate")) return false;
    return Vibrate({milliseconds});
}

bool LegacyVibration::VibrateInternal(const std::vector<std::int64_t>& pattern, std::int32_t repeat) {
    if (!internal::PlayableTimings(pattern, "vibrate")) return false;
    return Vibrate({pattern, repeat});
}

}  // namespace haptics
