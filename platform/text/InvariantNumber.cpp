/*
 * Converts numbers to and from text independently of any locale. Output goes to the internal
 * number formatter with an empty format. Both parsers clear the result, trim white space, take one
 * sign and then read the rest as an unsigned magnitude, applying the sign last. For doubles, Scan
 * checks the syntax before std::from_chars computes the value.
 */
#include "platform/text/InvariantNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "platform/text/internal/NumberFormatter.h"

namespace platform {
namespace {

// The runtime's white space for number parsing: tab, line feed, vertical tab, form feed,
// carriage return and space.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

// Takes one leading '+' or '-'.
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    // A '+' is consumed as well but returns false, exactly like no sign at all.
    bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

// Only `text` is folded, and only its ASCII letters, so `lower` must already be in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + 32) : a) == b;
           });
}

// Checks digits[.digits][(e|E)[sign]digits] and returns the decimal magnitude of its first
// non-zero digit (1 for "5", 0 for "0.5"), which tells an overflow from an underflow.
bool Scan(std::string_view text, long long& magnitude) {
    std::size_t i = 0;
    std::size_t digits = 0;
    long long position = 0;  // the first non-zero digit's place, relative to the point
    bool found = false;
    bool afterPoint = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (!IsDigit(c)) break;
        ++digits;
        if (!found && c != '0') found = true;
        // "12.5" counts up to 2 here, while the zero after the point in "0.05" counts down to -1
        // below.
        if (!afterPoint && found) ++position;
        if (afterPoint && !found) --position;
    }
    if (digits == 0) return false;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        // The increment inside the last comparison consumes either sign, though only '-' makes the
        // result true.
        bool negative = i < text.size() && (text[i] == '+' || text[i] == '-') && text[i++] == '-';
        if (i >= text.size()) return false;
        // The cap keeps an arbitrarily long exponent from overflowing.
        for (; i < text.size() && IsDigit(text[i]); ++i)
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1LL << 40);
        if (negative) exponent = -exponent;
    }
    magnitude = position + exponent;
    // Anything left over, such as a second point, makes the text invalid.
    return i == text.size();
}

}  // namespace

std::string ToInvariantString(double value) {
    return internal::FormatDouble(value, {});
}
std::string ToInvariantString(float value) {
    return internal::FormatFloat(value, {});
}

bool TryParseInt(std::string_view text, int& result) {
    result = 0;
    text = Trim(text);
    bool negative = TakeSign(text);
    // all_of is true for an empty range, so a lone sign has to be caught by the emptiness test.
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit)) return false;
    std::int64_t magnitude = 0;
    // The negative range reaches one further, so "-2147483648" is accepted and "2147483648" is
    // not.
    const std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + (negative ? 1 : 0);
    for (char c : text) {
        magnitude = magnitude * 10 + (c - '0');
        // Testing after each digit stops long before the 64-bit magnitude could overflow.
        if (magnitude > limit) return false;
    }
    result = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

bool TryParseDouble(std::string_view text, double& result) {
    result = 0;
    text = Trim(text);
    bool negative = TakeSign(text);
    if (EqualsIgnoringCase(text, "infinity")) {
        result =
            negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // A sign in front of NaN is accepted and has no effect.
    if (EqualsIgnoringCase(text, "nan")) {
        result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    long long magnitude = 0;
    // from_chars on its own would also take spellings such as "inf" and stop quietly before
    // trailing text, so the syntax is settled first.
    if (!Scan(text, magnitude)) return false;
    double value = 0;
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars leaves `value` untouched in this case, so the result is chosen from the
    // magnitude: "1e400" has 401 and becomes infinity, "1e-400" has -399 and becomes zero.
    if (parsed.ec == std::errc::result_out_of_range) {
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        return false;
    }
    result = negative ? -value : value;
    return true;
}

}  // namespace platform
