#pragma once

#include <string>

namespace engine::internal {

// value with a fixed number of decimals, as the engine prints it: "1.00", "0.00" for a value
// that rounds to zero from either side, "NaN", "Infinity", "-Infinity".
std::string FormatFixed(float value, int decimals);

}  // namespace engine::internal
