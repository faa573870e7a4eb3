#pragma once

#include <cstdint>
#include <string>

namespace platform::internal {

// A number as decimal digits: value = 0.Digits x 10^Scale. Digits has no leading or trailing
// zeros and is empty for zero. Negative is kept when a value rounds to zero, because the runtime
// prints "-0.00" for a small negative double.
struct Decimal {
    std::string Digits;
    int Scale = 0;
    bool Negative = false;

    bool IsZero() const { return Digits.empty(); }
    int Size() const { return static_cast<int>(Digits.size()); }
};

Decimal DecimalFromInteger(std::uint64_t magnitude, bool negative);
// Every digit of the binary value, so that rounding sees the value and not an approximation.
Decimal DecimalExact(double value);
// The fewest digits that read back as the same value.
Decimal DecimalShortest(double value);
Decimal DecimalShortest(float value);

// Keeps the first `count` digits (none when count <= 0), rounding half away from zero.
void Round(Decimal& number, int count);

}  // namespace platform::internal
