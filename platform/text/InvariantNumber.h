#pragma once

#include <string>
#include <string_view>

namespace platform {

// The shortest text that reads back as the same value, laid out as the runtime prints it by
// default: fixed notation up to 15 digits before the point (7 for float), exponent notation
// beyond that or below 0.0001 ("1E+21", "1E-05"), "NaN", "Infinity", "-Infinity", "-0".
std::string ToInvariantString(double value);
std::string ToInvariantString(float value);

// Invariant-culture parsing: surrounding white space and one leading sign are allowed; group
// separators are not. On failure the result is set to 0.
bool TryParseInt(std::string_view text, int& result);
// Also takes a decimal point, an exponent and "Infinity" / "NaN" in any case. Values too large for
// a double give an infinity, values too small a zero, as the runtime does.
bool TryParseDouble(std::string_view text, double& result);

}  // namespace platform
