/*
 * Produces the digit-and-scale form of numbers and rounds it. Each conversion has std::to_chars
 * write the magnitude as text, which FromText strips of its point, exponent and outer zeros; the
 * sign travels separately. DecimalExact asks for as many places as the binary value has, while
 * DecimalShortest takes the shortest round-trip text. Round then works on the decimal digits alone
 * and keeps them normalized.
 */
#include "platform/text/internal/Decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace platform::internal {
namespace {

// Reads to_chars output ("123.45", "1.2345e+02", no sign) into digits and scale.
Decimal FromText(std::string_view text, bool negative) {
    Decimal number;
    number.Negative = negative;
    int integerDigits = 0;
    bool afterPoint = false;
    int exponent = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c == 'e') {
            // from_chars accepts a '-' but not a '+', so a plus sign is skipped along with the
            // 'e'.
            std::from_chars(text.data() + i + (text[i + 1] == '+' ? 2 : 1), text.data() + text.size(),
                            exponent);
            break;
        } else {
            number.Digits += c;
            if (!afterPoint) ++integerDigits;
        }
    }
    size_t leadingZeros = number.Digits.find_first_not_of('0');
    if (leadingZeros == std::string::npos) return Decimal{{}, 0, negative};
    number.Digits.erase(0, leadingZeros);
    number.Digits.erase(number.Digits.find_last_not_of('0') + 1);
    // "1.2345e+02" has one integer digit and exponent 2, giving scale 3. "0.05" has one integer
    // digit and two leading zeros, giving scale -1 with digits "5".
    number.Scale = integerDigits + exponent - static_cast<int>(leadingZeros);
    return number;
}

// Stays generic because the shortest text depends on the type: 0.1f needs one digit as a float but
// many more once widened to double.
template <typename T>
Decimal Shortest(T value) {
    bool negative = std::signbit(value);
    if (value == 0) return Decimal{{}, 0, negative};
    std::array<char, 64> buffer;
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                std::chars_format::scientific);
    return FromText(std::string_view(buffer.data(), result.ptr - buffer.data()), negative);
}

}  // namespace

Decimal DecimalFromInteger(std::uint64_t magnitude, bool negative) {
    std::array<char, 24> buffer;
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    // An integer zero never carries a sign, unlike a floating-point zero.
    return FromText(std::string_view(buffer.data(), result.ptr - buffer.data()), negative && magnitude != 0);
}

Decimal DecimalExact(double value) {
    bool negative = std::signbit(value);
    if (value == 0) return Decimal{{}, 0, negative};
    double magnitude = std::fabs(value);
    // A binary value m x 2^e with m odd has exactly -e decimal places when e < 0.
    int exponent = 0;
    // frexp yields a fraction in [0.5, 1), so scaling by 2^53 gives an integer holding every
    // mantissa bit. For 0.375 this is 3 x 2^51 with exponent -54; the loop reduces it to 3 x 2^-3,
    // hence three places. The loop ends because the mantissa is not zero.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(std::frexp(magnitude, &exponent), 53));
    exponent -= 53;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++exponent;
    }
    int places = exponent < 0 ? -exponent : 0;
    // At most 309 integer digits, or 16 integer digits and 1074 places.
    std::array<char, 1200> buffer;
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                std::chars_format::fixed, places);
    if (result.ec != std::errc()) throw std::logic_error("exact decimal text does not fit");
    return FromText(std::string_view(buffer.data(), result.ptr - buffer.data()), negative);
}

Decimal DecimalShortest(double value) {
    return Shortest(value);
}
Decimal DecimalShortest(float value) {
    return Shortest(value);
}

void Round(Decimal& number, int count) {
    if (count >= number.Size()) return;
    // The first dropped digit alone decides. With a negative count that digit is an implied
    // leading zero, so nothing rounds up.
    bool up = count >= 0 && number.Digits[count] >= '5';
    number.Digits.resize(count > 0 ? count : 0);
    if (up) {
        size_t end = number.Digits.size();
        while (end > 0 && number.Digits[end - 1] == '9') --end;
        // All kept digits were nines, or none were kept: "996" with scale 3 cut to two digits
        // becomes "1" with scale 4, which is 1000.
        if (end == 0) {
            number.Digits = "1";
            ++number.Scale;
        } else {
            // The nines after this digit turn into zeros and are dropped: "1996" cut to three
            // digits becomes "2" at the same scale.
            ++number.Digits[end - 1];
            number.Digits.resize(end);
        }
    }
    // Cutting can expose zeros, as in "1004" cut to "100", and the digits must not end in one.
    size_t last = number.Digits.find_last_not_of('0');
    number.Digits.resize(last == std::string::npos ? 0 : last + 1);
    if (number.Digits.empty()) number.Scale = 0;
}

}  // namespace platform::internal
