/*
 * Renders numbers according to a standard specifier or a custom pattern. FormatInteger and
 * FormatFloating let ParseStandard choose between the two, turn the value into a Decimal and pass
 * it to a layout function, which rounds it where needed and writes the digits. Specifiers that
 * depend on the kind of number are handled in those two functions; the rest go through Shared.
 * Patterns go to Custom, which splits them with Tokenize, measures the placeholders and then
 * prints token by token. The layout functions rely on DigitAt for zeros beyond the stored digits.
 */
#include "platform/text/internal/NumberFormatter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/text/FormatError.h"
#include "platform/text/internal/Decimal.h"

namespace platform::internal {
namespace {

// Significant digits the runtime keeps before applying a custom pattern, and the fixed-notation
// limit of the default text of a shortest round-trip value.
constexpr int DOUBLE_DIGITS = 15;
// Also the number of digits floats are rounded to before a pattern is applied.
constexpr int FLOAT_DIGITS = 7;

struct Standard {
    char Letter;         // as written, so that the case of 'e' and 'x' is kept
    int Precision = -1;  // -1 when none was written
    // Clearing bit 0x20 maps an ASCII lower-case letter to upper case; Letter has already passed
    // IsLetter.
    char Upper() const { return static_cast<char>(Letter & ~0x20); }
};

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Quote(std::string_view format) {
    return "\"" + std::string(format) + "\"";
}

// A letter followed by digits only is a standard specifier; anything else is a custom pattern.
std::optional<Standard> ParseStandard(std::string_view format) {
    // No format at all means "G" without a precision.
    if (format.empty()) return Standard{'G'};
    if (!IsLetter(format[0])) return std::nullopt;
    std::string_view digits = format.substr(1);
    // "F2" passes, while "0.00" and "abc" become patterns. A lone unknown letter such as "Q" still
    // counts as a specifier and is refused later.
    if (!std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
    Standard standard{format[0]};
    if (!digits.empty()) {
        // Nine digits always fit in an int, so the conversion below cannot overflow.
        if (digits.size() > 9) throw FormatError("precision of format " + Quote(format) + " is too large");
        std::from_chars(digits.data(), digits.data() + digits.size(), standard.Precision);
    }
    return standard;
}

void AppendSign(std::string& out, const Decimal& number) {
    if (number.Negative) out += '-';
}

// Outside the stored digits the value is all zeros, on both sides. Callers lean on this for
// padding, for zero itself and for negative indexes when the scale is below zero.
char DigitAt(const Decimal& number, int index) {
    return index >= 0 && index < number.Size() ? number.Digits[index] : '0';
}

void AppendExponent(std::string& out, char letter, int exponent, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// "F", "N" and "P": the integer part, optionally grouped, then exactly `decimals` places.
std::string Fixed(Decimal number, int decimals, bool grouped) {
    // The scale is the count of integer digits, so this keeps the digits down to the last printed
    // place. A carry may raise the scale (9.99 to one place becomes 10.0), so the loops below read
    // it afresh.
    Round(number, number.Scale + decimals);
    std::string out;
    AppendSign(out, number);
    if (number.Scale > 0) {
        for (int i = 0; i < number.Scale; ++i) {
            // A separator goes before a digit when the number of integer digits still to print is
            // a multiple of three: 1234567 gets them at i = 1 and i = 4.
            if (grouped && i > 0 && (number.Scale - i) % 3 == 0) out += ',';
            out += DigitAt(number, i);
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // For 0.05 the scale is -1, so place 0 reads index -1 and prints '0', and place 1 reads
        // the stored '5'.
        for (int place = 0; place < decimals; ++place) out += DigitAt(number, number.Scale + place);
    }
    return out;
}

// "E": one digit, `decimals` places, a signed exponent of at least three digits.
std::string Scientific(Decimal number, int decimals, char letter) {
    // One digit before the point plus the decimals: 12345 with two decimals keeps "123" and prints
    // 1.23E+004.
    Round(number, decimals + 1);
    std::string out;
    AppendSign(out, number);
    out += DigitAt(number, 0);
    if (decimals > 0) {
        out += '.';
        for (int i = 1; i <= decimals; ++i) out += DigitAt(number, i);
    }
    // A stored number is 0.Digits, so moving one digit before the point lowers the exponent by
    // one. Zero has no leading digit and is given exponent 0.
    AppendExponent(out, letter, number.IsZero() ? 0 : number.Scale - 1, 3);
    return out;
}

// "G" on an already rounded number: fixed notation unless that needs more than `maxDigits`
// integer digits or more than three zeros after the point.
std::string General(const Decimal& number, int maxDigits, char letter) {
    int position = number.Scale;
    // 0.0001 has scale -3 and stays fixed; 0.00001 has scale -4 and prints as 1E-05.
    bool scientific = position > maxDigits || position < -3;
    // Exponent notation is laid out by the same code as fixed notation, with exactly one integer
    // digit.
    if (scientific) position = 1;
    std::string out;
    AppendSign(out, number);
    int next = 0;
    if (position > 0) {
        for (; next < position; ++next) out += DigitAt(number, next);
    } else {
        out += '0';
    }
    // The point is written only if digits remain after the integer part, so "G" never prints
    // trailing zeros. A negative position stands for that many zeros directly after the point.
    if (next < number.Size() || position < 0) {
        out += '.';
        if (position < 0) out.append(-position, '0');
        out.append(number.Digits, next);
    }
    if (scientific) AppendExponent(out, letter, number.Scale - 1, 2);
    return out;
}

// The specifiers integers and floating-point values share.
std::string Shared(Decimal number, const Standard& standard) {
    int precision = standard.Precision;
    switch (standard.Upper()) {
        case 'F':
            return Fixed(std::move(number), precision < 0 ? 2 : precision, false);
        case 'N':
            return Fixed(std::move(number), precision < 0 ? 2 : precision, true);
        case 'E':
            return Scientific(std::move(number), precision < 0 ? 6 : precision, standard.Letter);
        case 'P':
            // Raising the scale by two multiplies by 100 before rounding, so 0.125 becomes 12.50
            // %. Zero must keep scale 0, or Fixed would print two integer zeros.
            if (!number.IsZero()) number.Scale += 2;
            return Fixed(std::move(number), precision < 0 ? 2 : precision, false) + " %";
        default:
            throw FormatError("format specifier '" + std::string(1, standard.Letter) + "' is unknown");
    }
}

// --- Custom patterns ---

struct Token {
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal };
    Kind Type;
    std::string Text;
};

// Splits a pattern into placeholders, marks and literal text. Adjacent literal characters join
// into one token, so a multi-byte character stays together. Quotes and backslashes are resolved
// here, and Custom never sees them.
std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    auto text = [&tokens](std::string_view chars) {
        if (tokens.empty() || tokens.back().Type != Token::Literal) tokens.push_back({Token::Literal, {}});
        tokens.back().Text += chars;
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        switch (c) {
            case '0':
                tokens.push_back({Token::Zero, {}});
                break;
            case '#':
                tokens.push_back({Token::Hash, {}});
                break;
            case '.':
                tokens.push_back({Token::Point, {}});
                break;
            case ',':
                tokens.push_back({Token::Comma, {}});
                break;
            case '%':
                // Percent has a token kind of its own because it both scales the number and prints
                // its text.
                tokens.push_back({Token::Percent, "%"});
                break;
            case '\'':
            case '"': {
                size_t close = pattern.find(c, i + 1);
                if (close == std::string_view::npos) {
                    throw FormatError("format " + Quote(pattern) + " has no closing quote for the one at " +
                                      std::to_string(i));
                }
                text(pattern.substr(i + 1, close - i - 1));
                i = close;
                break;
            }
            case '\\':
                // A backslash takes the next character literally; at the very end of the pattern
                // it stands for itself.
                if (i + 1 < pattern.size()) ++i;
                text(pattern.substr(i, 1));
                break;
            case ';':
                throw FormatError("format " + Quote(pattern) + ": pattern sections (';') are not supported");
            default:
                text(pattern.substr(i, 1));
                break;
        }
    }
    return tokens;
}

bool IsPlaceholder(const Token& token) {
    return token.Type == Token::Zero || token.Type == Token::Hash;
}

// Works in three stages: count the placeholders and commas, scale and round the number, then walk
// the tokens again to print. The first point divides the integer side from the fraction side, and
// without one every placeholder belongs to the integer side.
std::string Custom(Decimal number, std::string_view pattern) {
    std::vector<Token> tokens = Tokenize(pattern);
    auto point =
        std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.Type == Token::Point; });

    // Placeholders on each side of the point, and how many of them a '0' makes print always.
    int integerPlaces = 0;
    int firstZero = -1;
    for (auto it = tokens.begin(); it != point; ++it) {
        if (!IsPlaceholder(*it)) continue;
        if (it->Type == Token::Zero && firstZero < 0) firstZero = integerPlaces;
        ++integerPlaces;
    }
    // Every integer place from the first '0' rightwards is forced: "#0#" has three places and
    // forces two.
    int forcedInteger = firstZero < 0 ? 0 : integerPlaces - firstZero;
    int fractionPlaces = 0;
    int forcedFraction = 0;
    if (point != tokens.end()) {
        for (auto it = point + 1; it != tokens.end(); ++it) {
            if (!IsPlaceholder(*it)) continue;
            ++fractionPlaces;
            // Here the last '0' counts, so a '#' before it is forced as well: ".0#0#" forces three
            // places.
            if (it->Type == Token::Zero) forcedFraction = fractionPlaces;
        }
    }

    // Commas between integer placeholders group; commas right before the point (or the end of
    // the integer placeholders) divide by a thousand each.
    bool grouped = false;
    int commaPosition = -1;
    int commaRun = 0;
    int seen = 0;
    for (auto it = tokens.begin(); it != point; ++it) {
        if (IsPlaceholder(*it)) {
            // `seen` is the number of placeholders passed so far, and commas before the first one
            // are ignored.
            ++seen;
        } else if (it->Type == Token::Comma && seen > 0) {
            if (commaPosition == seen) {
                ++commaRun;
            } else {
                // A later group of commas shows that the earlier one lay between placeholders, so
                // "#,##0," both groups and divides by a thousand.
                if (commaPosition >= 0) grouped = true;
                commaPosition = seen;
                commaRun = 1;
            }
        }
    }
    int shift = 0;
    if (commaPosition >= 0) {
        // In "0,," the run of two sits after the last integer placeholder and shifts by -6; in
        // "#,##0" the comma sits after place 1 of 4 and groups.
        if (commaPosition == integerPlaces) {
            shift -= 3 * commaRun;
        } else {
            grouped = true;
        }
    }
    for (const Token& token : tokens)
        if (token.Type == Token::Percent) shift += 2;
    // Scaling has to come before rounding: 1234567 with "0,,.0" gets scale 1 and is rounded to the
    // two digits of 1.2. Zero keeps scale 0, since a positive one would create integer digits.
    if (!number.IsZero()) number.Scale += shift;
    Round(number, number.Scale + fractionPlaces);

    std::string integerDigits;
    // Empty when the value is below one, so a pattern such as "#" prints no digit for it.
    for (int i = 0; i < number.Scale; ++i) integerDigits += DigitAt(number, i);
    int length = static_cast<int>(integerDigits.size());
    // Counts the places that hold digits after rounding, then raises that to the forced ones: 1.5
    // shows one place with "0.0##" and two with "0.00#".
    int fractionShown = std::clamp(number.Size() - number.Scale, 0, fractionPlaces);
    fractionShown = std::max(fractionShown, forcedFraction);

    std::string out;
    // Unlike the standard specifiers, a pattern does not print the sign of a value that rounds to zero.
    if (number.Negative && !number.IsZero()) out += '-';
    // `position` counts integer digits from the right, for the group separators.
    auto emit = [&](int position, char digit) {
        out += digit;
        // The separator follows a digit that has a multiple of three digits to its right, so none
        // comes after the last digit.
        if (grouped && position > 0 && position % 3 == 0) out += ',';
    };
    auto emitExcess = [&](int places) {
        // Prints the leading digits for which there is no placeholder. It does nothing when
        // `places` covers them all.
        for (int i = 0; i < length - places; ++i) emit(length - 1 - i, integerDigits[i]);
    };
    int integerIndex = 0;
    int fractionIndex = 0;
    for (auto it = tokens.begin(); it != tokens.end(); ++it) {
        const Token& token = *it;
        switch (token.Type) {
            case Token::Zero:
            case Token::Hash:
                if (point == tokens.end() || it < point) {
                    // Placeholders are matched to digits from the right, which lets literals sit
                    // between them: 5551234 with "000-0000" gives 555-1234.
                    int position = integerPlaces - 1 - integerIndex;
                    // Digits beyond the placeholders all go to the first one.
                    if (integerIndex == 0) emitExcess(integerPlaces);
                    if (position < length) {
                        emit(position, integerDigits[length - 1 - position]);
                    } else if (position < forcedInteger) {
                        emit(position, '0');
                    }
                    ++integerIndex;
                } else {
                    // Places past `fractionShown` print nothing, which is how a trailing '#' drops
                    // its zero.
                    if (fractionIndex < fractionShown) out += DigitAt(number, number.Scale + fractionIndex);
                    ++fractionIndex;
                }
                break;
            case Token::Point:
                // Only the first point counts; later ones print nothing.
                if (it != point) break;
                // Without integer placeholders nothing has printed the integer digits yet, so 12.5
                // with ".00" still gives 12.50.
                if (integerPlaces == 0) emitExcess(0);
                // The point is dropped along with an empty fraction: 3 with "0.##" prints "3".
                if (fractionShown > 0) out += '.';
                break;
            case Token::Comma:
                break;
            case Token::Percent:
            case Token::Literal:
                out += token.Text;
                break;
        }
    }
    return out;
}

// Floats arrive widened to double, which is exact; `isFloat` restores the type where digit counts
// depend on it. NaN and the infinities return before the format is even parsed.
std::string FormatFloating(double value, bool isFloat, std::string_view format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::optional<Standard> standard = ParseStandard(format);
    int significant = isFloat ? FLOAT_DIGITS : DOUBLE_DIGITS;
    if (!standard) {
        // Patterns round from the runtime's 15 (or 7) significant digits, not from the binary value.
        Decimal number = DecimalExact(value);
        Round(number, significant);
        return Custom(std::move(number), format);
    }
    switch (standard->Upper()) {
        case 'G': {
            char letter = standard->Letter == 'g' ? 'e' : 'E';
            if (standard->Precision <= 0) {
                Decimal number =
                    isFloat ? DecimalShortest(static_cast<float>(value)) : DecimalShortest(value);
                // The fixed-notation limit grows with the digits needed: 1234567890123456 has 16
                // and prints in full, whereas 1E+16 has one digit and exceeds the limit of 15.
                return General(number, std::max(number.Size(), significant), letter);
            }
            Decimal number = DecimalExact(value);
            // 1234.5 with "G3" rounds to "123" at scale 4, more than three integer digits, so it
            // prints as 1.23E+03.
            Round(number, standard->Precision);
            return General(number, standard->Precision, letter);
        }
        case 'D':
        case 'X':
            throw FormatError("format " + Quote(format) +
                              " needs an integer argument, not a floating-point one");
        default:
            return Shared(DecimalExact(value), *standard);
    }
}

}  // namespace

// `magnitude` is the absolute value and feeds the decimal forms. `bits` is the two's complement
// pattern at the argument's own width and is used only for hexadecimal, where no sign is printed.
std::string FormatInteger(std::uint64_t magnitude, bool negative, std::uint64_t bits,
                          std::string_view format) {
    std::optional<Standard> standard = ParseStandard(format);
    if (!standard) return Custom(DecimalFromInteger(magnitude, negative), format);
    int precision = standard->Precision;
    switch (standard->Upper()) {
        case 'G': {
            Decimal number = DecimalFromInteger(magnitude, negative);
            // Without a precision every digit prints, so there is never an exponent.
            if (precision <= 0) return General(number, number.Scale, 'E');
            Round(number, precision);
            return General(number, precision, standard->Letter == 'g' ? 'e' : 'E');
        }
        case 'D': {
            std::string digits = std::to_string(magnitude);
            std::string out = negative ? "-" : "";
            // Padding counts digits and not the sign, so -5 with "D3" gives -005. A missing
            // precision is -1 and pads nothing.
            if (static_cast<int>(digits.size()) < precision) out.append(precision - digits.size(), '0');
            return out + digits;
        }
        case 'X': {
            // Sixteen digits are enough for 64 bits in base 16.
            std::array<char, 16> buffer;
            auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), bits, 16);
            std::string digits(buffer.data(), result.ptr);
            // to_chars writes lower-case digits, which already suits 'x'.
            if (standard->Letter == 'X') {
                for (char& c : digits) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            std::string out;
            if (static_cast<int>(digits.size()) < precision) out.append(precision - digits.size(), '0');
            return out + digits;
        }
        default:
            return Shared(DecimalFromInteger(magnitude, negative), *standard);
    }
}

std::string FormatDouble(double value, std::string_view format) {
    return FormatFloating(value, false, format);
}
std::string FormatFloat(float value, std::string_view format) {
    return FormatFloating(value, true, format);
}

}  // namespace platform::internal
