/*
 * Checks the number text that does not depend on a locale, in both directions: ToInvariantString
 * writes it, TryParseInt and TryParseDouble read it. One test joins the two by parsing the written
 * text and expecting the identical double. The parsers are run over tables of accepted and refused
 * inputs, where a refused input must also leave zero in the output argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/text/InvariantNumber.h"

namespace platform {
namespace {

// Floats need their own shortest text: 0.1f widened to double would give 0.10000000149011612
// instead of "0.1".
TEST(InvariantNumberTest, ToInvariantStringIsTheDefaultText) {
    EXPECT_EQ(ToInvariantString(0.1), "0.1");
    EXPECT_EQ(ToInvariantString(1e21), "1E+21");
    EXPECT_EQ(ToInvariantString(-123.25), "-123.25");
    EXPECT_EQ(ToInvariantString(0.1f), "0.1");
    EXPECT_EQ(ToInvariantString(3.14159274f), "3.1415927");
}

// The values cover the ends of the double range, from the smallest denormal 5e-324 to the maximum,
// and fractions that need 16 or 17 digits.
TEST(InvariantNumberTest, DefaultTextReadsBackAsTheSameValue) {
    const std::vector<double> values = {0.1,
                                        1.0 / 3.0,
                                        2.0 / 3.0,
                                        1e-7,
                                        123456.789e300,
                                        5e-324,
                                        -9.87654321e-100,
                                        std::numeric_limits<double>::max(),
                                        4.35,
                                        1e23};
    for (double value : values) {
        double back = 0;
        std::string text = ToInvariantString(value);
        ASSERT_TRUE(TryParseDouble(text, back)) << text;
        // Exact equality is intended: a tolerance would hide a lost last digit.
        EXPECT_EQ(back, value) << text;
    }
}

struct IntCase {
    const char* Text;
    bool Ok;
    int Expected;
};

// White space around the number and a leading sign are accepted, but not a space after the sign,
// group separators, a fraction or a hex prefix. Both ends of the int range parse, and one step
// beyond them fails instead of wrapping or clamping.
TEST(InvariantNumberTest, TryParseInt) {
    const std::vector<IntCase> cases = {
        {"42", true, 42},
        {" 42 ", true, 42},
        {"\t-7\r\n", true, -7},
        {"+5", true, 5},
        {"007", true, 7},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<int>::min()},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"1.0", false, 0},
        {"1,000", false, 0},
        {"12a", false, 0},
        {"- 5", false, 0},
        {"--5", false, 0},
        {"1 2", false, 0},
        {"0x10", false, 0},
        {"5-", false, 0},
    };
    for (const IntCase& c : cases) {
        // The output starts at a value no row expects, so a failed parse that leaves it untouched
        // is caught: it must be set to 0.
        int result = 12345;
        EXPECT_EQ(TryParseInt(c.Text, result), c.Ok) << '"' << c.Text << '"';
        EXPECT_EQ(result, c.Expected) << '"' << c.Text << '"';
    }
}

struct DoubleCase {
    const char* Text;
    bool Ok;
    double Expected;
};

// Unlike the integer parser, a value out of range succeeds: 1e400 becomes infinity and
// 0.000001e-400 becomes zero. Digits may be missing on one side of the point but not on both, and
// an exponent mark needs digits after it. "Infinity" is read in either case, while the short "inf"
// is refused.
TEST(InvariantNumberTest, TryParseDouble) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const std::vector<DoubleCase> cases = {
        {"1.5", true, 1.5},
        {" -0.25 ", true, -0.25},
        {"+3", true, 3},
        {"1e3", true, 1000},
        {"1E-2", true, 0.01},
        {"2.5e+2", true, 250},
        {".5", true, 0.5},
        {"5.", true, 5},
        {"007.50", true, 7.5},
        {"123456789012345678901234567890", true, 1.2345678901234568e29},
        {"1e400", true, inf},
        {"-1e400", true, -inf},
        {"0.000001e-400", true, 0},
        {"Infinity", true, inf},
        {"-infinity", true, -inf},
        {"", false, 0},
        {" ", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"1,000.5", false, 0},
        {"1e", false, 0},
        {"1e+", false, 0},
        {"e5", false, 0},
        {"1.2.3", false, 0},
        {"abc", false, 0},
        {"--1", false, 0},
        {"1 2", false, 0},
        {"0x1p3", false, 0},
        {"inf", false, 0},
        {"1d", false, 0},
    };
    for (const DoubleCase& c : cases) {
        double result = 12345;
        EXPECT_EQ(TryParseDouble(c.Text, result), c.Ok) << '"' << c.Text << '"';
        EXPECT_EQ(result, c.Expected) << '"' << c.Text << '"';
    }
}

// These values cannot go into the table above: -0.0 compares equal to 0.0, so a lost sign would
// pass, and NaN is unequal even to itself, so a correct result would fail.
TEST(InvariantNumberTest, TryParseDoubleKeepsSignedZeroAndReadsNaN) {
    double result = 0;
    ASSERT_TRUE(TryParseDouble("-0", result));
    EXPECT_TRUE(std::signbit(result));
    ASSERT_TRUE(TryParseDouble(" nan ", result));
    EXPECT_TRUE(std::isnan(result));
}

}  // namespace
}  // namespace platform
