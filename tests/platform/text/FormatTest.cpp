/*
 * Pins down the exact text that Format gives for .NET-style composite format strings, and the
 * errors it throws for malformed ones. The tests are mostly tables: a row holds a format string,
 * its arguments and the expected text, and ExpectAll runs the rows and reports a mismatch or a
 * FormatError against the format string that caused it. Rows that must fail go through a loop of
 * their own, which looks for a fragment of the error message. The tests share no mutable state, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/text/Format.h"

namespace platform {
namespace {

// The C++ type of an argument is part of the case, because FormatArg is built straight from the
// literal: -1 as an int prints eight hex digits, as a std::int64_t sixteen.
struct Case {
    std::string FormatString;
    std::vector<FormatArg> Args;
    std::string Expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The exception is caught inside the loop so that one bad row is recorded as a failure and
        // the rows after it still run.
        try {
            EXPECT_EQ(Format(c.FormatString, c.Args), c.Expected) << "format: " << c.FormatString;
        } catch (const FormatError& error) {
            ADD_FAILURE() << "format: " << c.FormatString << " threw: " << error.what();
        }
    }
}

// NaN is unequal to itself, but the tables compare texts, so it can stand in a row like any other
// value.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// D and X take the digit count as a minimum and do not count the sign: -42 with d5 is "-00042".
// The case of the letter carries over to hex digits and to the exponent mark. E writes at least
// three exponent digits, G at least two. G turns to the exponent form once the exponent reaches
// the precision or falls below -4: 1234.5 with G3 has exponent 3 and gives "1.23E+03", while
// 0.0001234 with G2 has exponent -4 and stays "0.00012".
TEST(FormatTest, StandardSpecifiersWithPrecision) {
    // Some rows make the rounding carry into a new digit: 999.96 with N1 becomes 1000.0 and needs
    // a group separator, and 9.96 with E1 becomes 10.0, which moves the exponent up to "1.0E+001".
    // F10 of 0.1f shows the digits of the float's binary value, not its short text.
    ExpectAll({
        {"{0:N}", {1234.5678}, "1,234.57"},
        {"{0:n0}", {1234567}, "1,234,567"},
        {"{0:n0}", {-1234.5}, "-1,235"},
        {"{0:N3}", {std::int64_t{-9876543210}}, "-9,876,543,210.000"},
        {"{0:N1}", {999.96}, "1,000.0"},
        {"{0:N2}", {0.0}, "0.00"},
        {"{0:F}", {3.14159}, "3.14"},
        {"{0:f3}", {2.0}, "2.000"},
        {"{0:F2}", {42}, "42.00"},
        {"{0:F0}", {1e20}, "100000000000000000000"},
        {"{0:F10}", {0.1f}, "0.1000000015"},
        {"{0:D}", {42}, "42"},
        {"{0:D5}", {42}, "00042"},
        {"{0:d5}", {-42}, "-00042"},
        {"{0:D}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"{0:D}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        {"{0:X}", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
        {"{0:X}", {0}, "0"},
        {"{0:E}", {1234.56}, "1.234560E+003"},
        {"{0:e2}", {0.000123456}, "1.23e-004"},
        {"{0:E3}", {-12345}, "-1.235E+004"},
        {"{0:E}", {0.0}, "0.000000E+000"},
        {"{0:E1}", {9.96}, "1.0E+001"},
        {"{0:P}", {0.125}, "12.50 %"},
        {"{0:P1}", {-0.5}, "-50.0 %"},
        {"{0:P}", {1}, "100.00 %"},
        {"{0:P0}", {0.0}, "0 %"},
        {"{0:G}", {1234.5}, "1234.5"},
        {"{0:G3}", {1234.5}, "1.23E+03"},
        {"{0:g3}", {0.00001234}, "1.23e-05"},
        {"{0:G2}", {0.0001234}, "0.00012"},
        {"{0:G4}", {2.00004}, "2"},
        {"{0:G3}", {123456}, "1.23E+05"},
        {"{0:G}", {-5}, "-5"},
        {"{0:G}", {1000000000000000000LL}, "1000000000000000000"},
        {"{0:G0}", {0.1}, "0.1"},
    });
}

// Exact halves round away from zero; everything else rounds by the binary value, which for
// 1.005 lies below the half.
TEST(FormatTest, StandardSpecifiersRoundHalfAwayFromZero) {
    // Halves such as 2.5 and 0.125 are exact in binary, so they tell this rule from rounding half
    // to even, which would give "2" and "0.12". The half is judged after scaling: 15 with E0 is
    // 1.5 and gives "2E+001", and -0.125 with P0 is -12.5 and gives "-13 %".
    ExpectAll({
        {"{0:F0}", {2.5}, "3"},
        {"{0:F0}", {-2.5}, "-3"},
        {"{0:F0}", {0.5}, "1"},
        {"{0:F1}", {0.25}, "0.3"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F2}", {1.005}, "1.00"},
        {"{0:N0}", {999.5}, "1,000"},
        {"{0:E0}", {15.0}, "2E+001"},
        {"{0:P0}", {-0.125}, "-13 %"},
        {"{0:G2}", {0.125}, "0.13"},
        {"{0:G1}", {25}, "3E+01"},
    });
}

// The runtime keeps the sign of a negative double that rounds to zero.
TEST(FormatTest, NegativeDoublesThatRoundToZeroKeepTheirSign) {
    // The last row is the counterpart: a positive value that rounds to zero must not gain a sign.
    ExpectAll({
        {"{0:F2}", {-0.001}, "-0.00"},
        {"{0:N0}", {-0.4}, "-0"},
        {"{0}", {-0.0}, "-0"},
        {"{0:F0}", {0.4}, "0"},
    });
}

// The text has the fewest digits that still identify the double. The rows keep plain notation
// while the whole part has no more digits than the larger of 15 and the count of significant
// digits: 1e15 needs 16 places for one significant digit and turns into "1E+15", while
// 1234567890123456 has 16 of both and stays plain. Infinities and NaN ignore the specifier or
// pattern.
TEST(FormatTest, DefaultTextOfDoublesIsShortestRoundTrip) {
    ExpectAll({
        {"{0}", {0.1}, "0.1"},
        {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0}", {1.0 / 3.0}, "0.3333333333333333"},
        {"{0}", {123456789.0}, "123456789"},
        {"{0}", {100.0}, "100"},
        {"{0}", {-60.0}, "-60"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {1234567890123456.0}, "1234567890123456"},
        {"{0}", {123456789012345678.0}, "1.2345678901234568E+17"},
        {"{0}", {1e21}, "1E+21"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {1.5e-7}, "1.5E-07"},
        {"{0}", {std::numeric_limits<double>::max()}, "1.7976931348623157E+308"},
        {"{0}", {std::numeric_limits<double>::denorm_min()}, "5E-324"},
        {"{0}", {0.0}, "0"},
        {"{0}", {NaN}, "NaN"},
        {"{0}", {Inf}, "Infinity"},
        {"{0}", {-Inf}, "-Infinity"},
        {"{0:N2}", {-Inf}, "-Infinity"},
        {"{0:0.0}", {NaN}, "NaN"},
    });
}

// A float must be shortened as a float; widened to double first, 0.1f would print as
// 0.10000000149011612. The switch to the exponent form comes earlier than for doubles: 1e7f
// becomes "1E+07", while 16777216 keeps its eight significant digits in plain notation.
TEST(FormatTest, DefaultTextOfFloatsUsesFloatDigits) {
    ExpectAll({
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1.0f / 3.0f}, "0.33333334"},
        {"{0}", {1234567.0f}, "1234567"},
        {"{0}", {16777216.0f}, "16777216"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {1e-5f}, "1E-05"},
        {"{0}", {std::numeric_limits<float>::max()}, "3.4028235E+38"},
        {"{0:N2}", {1234.5f}, "1,234.50"},
    });
}

// A 0 prints a digit even where the value has none, a # leaves it out, so zero under "#" is empty.
// Digits fill the places from the right and surplus ones go in front: 1234 in "00-00" gives
// "12-34", and 123 in "00" stays "123". A comma between places groups by thousands, but one after
// the last place divides: 12345 in "0," is 12.345 and prints "12". Quotes and a backslash make the
// next characters literal.
TEST(FormatTest, CustomPatterns) {
    ExpectAll({
        {"{0:0}", {2.5}, "3"},
        {"{0:0}", {-2.5}, "-3"},
        {"{0:0}", {12345}, "12345"},
        {"{0:0.0}", {0.05}, "0.1"},
        {"{0:0.0}", {7}, "7.0"},
        {"{0:0.00}", {3}, "3.00"},
        {"{0:0.00}", {-1.5}, "-1.50"},
        {"{0:0.00}", {0.1f}, "0.10"},
        // Patterns round from 15 significant digits, so 2.675 (binary 2.67499...) rounds up here.
        {"{0:0.00}", {2.675}, "2.68"},
        {"{0:#}", {42}, "42"},
        {"{0:#}", {0}, ""},
        {"{0:#}", {0.6}, "1"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:0.##}", {1.0}, "1"},
        {"{0:0.##}", {1.256}, "1.26"},
        {"{0:#,0}", {1234567}, "1,234,567"},
        {"{0:#,0}", {-1234.5}, "-1,235"},
        {"{0:#,0}", {0}, "0"},
        {"{0:#,0}", {999}, "999"},
        {"{0:#,##0.00}", {1234567.891}, "1,234,567.89"},
        {"{0:0,000}", {5}, "0,005"},
        {"{0:0,}", {12345}, "12"},
        {"{0:00}", {5}, "05"},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {-3}, "-03"},
        {"{0:00-00}", {1234}, "12-34"},
        {"{0:0 pts}", {7}, "7 pts"},
        {"{0:x 0}", {5}, "x 5"},
        {"{0:'#'0}", {5}, "#5"},
        {"{0:\"0\"0}", {5}, "05"},
        {"{0:\\#0}", {5}, "#5"},
        {"{0:0%}", {0.25}, "25%"},
        {"{0:.00}", {1.5}, "1.50"},
        // A pattern does not print the sign of a value that rounds to zero.
        {"{0:0.0}", {-0.04}, "0.0"},
        {"{0:0}", {-0.0}, "0"},
    });
}

// The width is a minimum, so longer text is never cut; a negative width pads on the right. It
// counts characters, not bytes: the two-byte UTF-8 letter in a width of 3 gets two spaces. Padding
// is applied after the specifier, and null pads like empty text.
TEST(FormatTest, Alignment) {
    ExpectAll({
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0,9:N1}]", {1234.56}, "[  1,234.6]"},
        {"[{0,-8:F1}]", {-2.25}, "[-2.3    ]"},
        {"[{0,2}]", {"long"}, "[long]"},
        {"[{0 , -4 }]", {"ab"}, "[ab  ]"},
        {"[{0,3}]", {"\xC3\xA9"}, "[  \xC3\xA9]"},
        {"[{0,3}]", {nullptr}, "[   ]"},
        {"[{0,-6}]", {true}, "[True  ]"},
        {"[{0,0}]", {1}, "[1]"},
    });
}

// Doubled braces are read from the left: in "{{{0}}}" the first two make a literal brace, then
// comes the item, then the closing pair. Arguments may be repeated, reordered or left unused.
TEST(FormatTest, BracesAndArguments) {
    ExpectAll({
        {"{{0}}", {}, "{0}"},
        {"{{{0}}}", {5}, "{5}"},
        {"a}}b{{c", {}, "a}b{c"},
        {"{0}{1}{0}", {"a", "b"}, "aba"},
        {"no items", {1, 2}, "no items"},
        {"{1} of {0}", {10, 3}, "3 of 10"},
        {"", {}, ""},
    });
}

TEST(FormatTest, BooleansStringsAndNullIgnoreTheFormat) {
    std::string owned = "owned";
    // A null C string must count as a null argument and print nothing, rather than be read as
    // text.
    const char* missing = nullptr;
    ExpectAll({
        {"{0} {1}", {true, false}, "True False"},
        {"{0:N2}", {"text"}, "text"},
        {"{0:X}", {true}, "True"},
        {"{0:0.00}", {std::string_view("view")}, "view"},
        {"{0}", {owned}, "owned"},
        {"[{0}]", {nullptr}, "[]"},
        {"[{0}]", {missing}, "[]"},
        {"[{0}]", {FormatArg()}, "[]"},
    });
}

TEST(FormatTest, VariadicFormMatchesTheVectorForm) {
    std::string name = "Level";
    EXPECT_EQ(Format("{0} {1}: {2:N1} ({3})", name, 3u, 2.25f, false), "Level 3: 2.3 (False)");
    EXPECT_EQ(Format("{0}|{1}|{2}", static_cast<short>(-7), 9'000'000'000LL, std::size_t{12}),
              "-7|9000000000|12");
    EXPECT_EQ(Format("{{}}"), "{}");
}

struct BadCase {
    std::string FormatString;
    std::vector<FormatArg> Args;
    // A part of the message is enough, so the rest of the wording can change without breaking the
    // row.
    std::string Fragment;
};

// An index too big for an integer counts as out of range, not as a malformed number. A space
// before the index is refused, although spaces around the alignment are accepted.
TEST(FormatTest, BadFormatStringsThrowWithTheReason) {
    const std::vector<BadCase> cases = {
        {"{", {1}, "unclosed"},
        {"{0", {1}, "unclosed"},
        {"Score {0:N2", {1}, "unclosed"},
        {"{0,5", {1}, "unclosed"},
        {"}", {}, "unexpected '}'"},
        {"a } b {0}", {1}, "unexpected '}'"},
        {"{1}", {1}, "out of range"},
        {"{0}", {}, "out of range"},
        {"{99999999999999999999}", {1}, "out of range"},
        {"{a}", {1}, "not a number"},
        {"{}", {1}, "not a number"},
        {"{-1}", {1}, "not a number"},
        {"{ 0}", {1}, "not a number"},
        {"{0x}", {1}, "not a number"},
        {"{0,}", {1}, "alignment"},
        {"{0,x}", {1}, "alignment"},
        {"{0,-}", {1}, "alignment"},
        {"{0,5x}", {1}, "alignment"},
        {"{0,10000000}", {1}, "alignment is too large"},
        {"{0:N{1}}", {1, 2}, "'{' inside the format"},
        {"{0:D}", {1.5}, "integer"},
        {"{0:X}", {2.5f}, "integer"},
        {"{0:Q}", {5}, "unknown"},
        {"{0:N1234567890}", {5}, "precision"},
        {"{0:0;(0)}", {5}, "sections"},
        {"{0:'0}", {5}, "quote"},
    };
    for (const BadCase& c : cases) {
        try {
            std::string text = Format(c.FormatString, c.Args);
            // Reaching this line means the bad string was accepted; the text it produced goes into
            // the failure.
            ADD_FAILURE() << "format: " << c.FormatString << " gave \"" << text << "\" instead of throwing";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Fragment), std::string::npos)
                << "format: " << c.FormatString << " threw: " << error.what();
        }
    }
}

// Catching std::runtime_error instead of FormatError checks that callers can handle the error
// through the standard base class.
TEST(FormatTest, ErrorsAreRuntimeErrorsNamingTheFormatString) {
    try {
        Format("Lives: {0", {3});
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"Lives: {0\""), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace platform
