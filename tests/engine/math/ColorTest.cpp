/*
 * Pins down how colours are read from HTML strings, written back as hex and combined by
 * arithmetic. Parsing and printing run from tables, then one test sends each byte value through
 * both directions to show that dividing by 255 and rounding undo each other. The last test covers
 * construction, the two Lerps and the two products.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
namespace {

TEST(ColorTest, ParsesHexAndNamedHtmlColours) {
    struct Case {
        std::string Html;
        Color Expected;
    };
    // A channel is its byte divided by 255, so C0 gives 192 / 255. The short forms double each
    // digit: #F008 reads as FF, 00, 00, 88. Without alpha digits the alpha is 1.
    const std::vector<Case> cases = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#00ff00", {0, 1, 0, 1}},
        {"#FfFfFf", {1, 1, 1, 1}},
        {"#00C000", {0, 192 / 255.0f, 0, 1}},
        {"#0000FF80", {0, 0, 1, 128 / 255.0f}},
        {"#12345678", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f}},
        {"#F00", {1, 0, 0, 1}},
        {"#F008", {1, 0, 0, 0x88 / 255.0f}},
        {"#abc", {0xAA / 255.0f, 0xBB / 255.0f, 0xCC / 255.0f, 1}},
        {"red", {1, 0, 0, 1}},
        {"Yellow", {1, 1, 0, 1}},  // the HTML yellow, not Color::Yellow
        {"GREEN", {0, 128 / 255.0f, 0, 1}},
        {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"darkblue", {0, 0, 160 / 255.0f, 1}},
        {"lightblue", {0xAD / 255.0f, 0xD8 / 255.0f, 0xE6 / 255.0f, 1}},
        {"aqua", {0, 1, 1, 1}},
        {"orange", {1, 0xA5 / 255.0f, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Html);
        Color color;
        EXPECT_TRUE(ColorUtility::TryParseHtmlString(c.Html, color));
        EXPECT_EQ(color, c.Expected);
    }
}

TEST(ColorTest, RejectsMalformedHtmlColoursAndClearsTheResult) {
    // A name must match in full, so gray and a trailing space both fail, and a sign or 0x is not
    // taken as part of a number.
    const std::vector<std::string> cases = {
        "",        "#",         "FF0000",   "#FF000",   "#FF00000",    "#FF00FF00F",
        "#GG0000", "#FF00ZZ",   " #FF0000", "#FF0000 ", "#+F0000",     "#-F0000",
        "#0xFF00", "notacolor", "gray",     "red ",     "#FF0000FF00", "##FF0000",
    };
    for (const std::string& html : cases) {
        SCOPED_TRACE("\"" + html + "\"");
        // Starts as White so that a failed parse which left the colour alone would show up.
        Color color = Color::White;
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(html, color));
        EXPECT_EQ(color, Color::Clear);
    }
}

TEST(ColorTest, PrintsUpperCaseHexWithoutTheHash) {
    struct Case {
        Color Input;
        std::string Rgb, Rgba;
    };
    const std::vector<Case> cases = {
        {Color::Red, "FF0000", "FF0000FF"},
        {Color::Clear, "000000", "00000000"},
        {{0.5f, 0.25f, 1, 0.5f}, "8040FF", "8040FF80"},  // 127.5 and 63.75 round to 128 and 64
        {{2, -1, 0.5f, 1.5f}, "FF0080", "FF0080FF"},     // clamped to 0..1 first
        {{0x12 / 255.0f, 0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f}, "12ABCD", "12ABCDEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        EXPECT_EQ(ColorUtility::ToHtmlStringRGB(c.Input), c.Rgb);
        EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(c.Input), c.Rgba);
    }
}

TEST(ColorTest, EveryByteSurvivesParsingAndPrinting) {
    for (int byte = 0; byte < 256; ++byte) {
        char hex[10];
        // Byte 200 gives C83764C8, so three different values go through at once. The eight digits
        // and the terminator fit in hex.
        std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", byte, 255 - byte, byte / 2, byte);
        Color color;
        ASSERT_TRUE(ColorUtility::TryParseHtmlString(std::string("#") + hex, color)) << hex;
        EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(color), hex);
    }
}

TEST(ColorTest, ConstructionLerpAndTint) {
    EXPECT_FLOAT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1);
    EXPECT_EQ(Color(), Color::Clear);
    EXPECT_NE(Color::Yellow, Color(1, 1, 0));
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::Black, Color::White, 2), Color::White);
    // Beyond t = 1 each channel keeps its slope: 0 + 2 * (1 - 0) is 2, while alpha runs from 1 to
    // 1 and stays 1.
    EXPECT_EQ(Color::LerpUnclamped(Color::Black, Color::White, 2), Color(2, 2, 2, 1));
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 1) * Color(0.5f, 0.5f, 0.5f, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
    // The scalar product scales alpha too.
    EXPECT_EQ(Color::White * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace engine
