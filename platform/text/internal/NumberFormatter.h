#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::internal {

// One number with one format string: empty, a standard specifier ("N2") or a custom pattern.
// `bits` is the value's two's-complement pattern at its own width, for hexadecimal.
std::string FormatInteger(std::uint64_t magnitude, bool negative, std::uint64_t bits,
                          std::string_view format);
std::string FormatDouble(double value, std::string_view format);
std::string FormatFloat(float value, std::string_view format);

}  // namespace platform::internal
