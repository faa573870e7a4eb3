#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace haptics::internal {

// The longest vibration any path hands the device. The game's effects last well under a
// second; a longer request is a fault (a NaN or a huge number on its way), not a wish.
constexpr std::int64_t MAX_VIBRATION_MILLISECONDS = 60000;

// A duration in seconds as whole milliseconds (halves away from zero), when it is a number
// from 0 to the longest; none for anything else.
std::optional<std::int64_t> ToMilliseconds(float seconds);

// True for timings the device may take: each from 0 to the longest. Otherwise logs why, naming
// `call`, and answers false.
bool PlayableTimings(std::span<const std::int64_t> milliseconds, const char* call);

}  // namespace haptics::internal
