#include "haptics/internal/Durations.h"

#include <cmath>
#include <string>

#include "haptics/Vibrator.h"

namespace haptics::internal {

std::optional<std::int64_t> ToMilliseconds(float seconds) {
    const double milliseconds = std::round(static_cast<double>(seconds) * 1000);
    if (!(milliseconds >= 0 && milliseconds <= static_cast<double>(MAX_VIBRATION_MILLISECONDS)))
        return std::nullopt;
    return static_cast<std::int64_t>(milliseconds);
}

bool PlayableTimings(std::span<const std::int64_t> milliseconds, const char* call) {
    for (const std::int64_t timing : milliseconds)
        if (timing < 0 || timing > MAX_VIBRATION_MILLISECONDS) {
            Vibrator::Log().Error(std::string(call) + " refused: a timing of " + std::to_string(timing) +
                                  " ms, outside 0-" + std::to_string(MAX_VIBRATION_MILLISECONDS) + " ms");
            return false;
        }
    return true;
}

}  // namespace haptics::internal
