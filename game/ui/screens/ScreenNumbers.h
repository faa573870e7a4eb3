#pragma once

#include <cstdint>
#include <string>

namespace game {

// A whole number as the device's culture writes it: digit groups of three with the culture's
// group separator, no decimals (12345 is "12,345" in English, "12.345" in Spanish).
std::string GroupedNumber(std::int32_t value);

}  // namespace game
