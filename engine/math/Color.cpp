/*
 * Converts colours to and from text and gives indexed access to their channels. Parsing goes
 * through whole channels of 0 to 255, which TryParseHtmlString then divides by 255. The two
 * writers go the other way through ToByte, so a colour parsed from eight hex digits is written
 * back with the same digits.
 */
#include "engine/math/Color.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "engine/math/internal/Format.h"
#include "engine/math/internal/VectorOps.h"

namespace engine {
namespace {

struct NamedColor {
    std::string_view Name;
    std::uint32_t Rgb;
};

// Values are 0xRRGGBB. Names must be lower case here, because the lookup folds only the text it is
// given.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},    {"blue", 0x0000FF},   {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080},  {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},   {"silver", 0xC0C0C0}, {"grey", 0x808080},
    {"black", 0x000000},     {"orange", 0xFFA500},  {"brown", 0xA52A2A},  {"maroon", 0x800000},
    {"green", 0x008000},     {"olive", 0x808000},   {"navy", 0x000080},   {"teal", 0x008080},
    {"aqua", 0x00FFFF},      {"magenta", 0xFF00FF},
}};

// Returns -1 for anything that is not a hex digit, which ParseChannels takes as a failed parse.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Folds ASCII letters only, so the result does not depend on the locale.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerCase[i]) return false;
    }
    return true;
}

// The four channels as 0..255, alpha 255 when the text has none.
bool ParseChannels(std::string_view html, std::array<int, 4>& channels) {
    // Alpha is preset because the loop below leaves it untouched for 3 or 6 digits. After a false
    // return the channels may be half filled and must not be used.
    channels = {0, 0, 0, 255};
    if (html.empty() || html[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (!EqualsIgnoringCase(html, named.Name)) continue;
            channels = {static_cast<int>(named.Rgb >> 16), static_cast<int>((named.Rgb >> 8) & 0xFF),
                        static_cast<int>(named.Rgb & 0xFF), 255};
            return true;
        }
        return false;
    }
    std::string_view digits = html.substr(1);
    std::size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return false;
    bool shortForm = count <= 4;
    std::size_t perChannel = shortForm ? 1 : 2;
    // Runs three or four times: 6 digits at 2 per channel give 3, 4 digits at 1 give 4.
    for (std::size_t channel = 0; channel < count / perChannel; ++channel) {
        int value = 0;
        for (std::size_t i = 0; i < perChannel; ++i) {
            int digit = HexDigit(digits[channel * perChannel + i]);
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        // Multiplying by 17 repeats the digit, as the short form means: 8 becomes 136, which is
        // 0x88, and F becomes 255.
        channels[channel] = shortForm ? value * 17 : value;
    }
    return true;
}

int ToByte(float channel) {
    // Clamping comes last and keeps the result within two hex digits: 0.5 gives 127.5 and rounds
    // to 128, 2.0 gives 510 and ends at 255. NaN becomes 0, through RoundToInt.
    return Mathf::Clamp(Mathf::RoundToInt(channel * 255.0f), 0, 255);
}

}  // namespace

float Color::operator[](int index) const {
    // Shares the index check with the other overload. The cast is harmless since the reference is
    // only read.
    return const_cast<Color&>(*this)[index];
}

float& Color::operator[](int index) {
    // Member pointers select the channel by index without assuming that the four floats can be
    // addressed as an array.
    static constexpr float Color::*MEMBERS[] = {&Color::r, &Color::g, &Color::b, &Color::a};
    return internal::ComponentAt(*this, index, MEMBERS, "Invalid Color index!");
}

std::string Color::ToString() const {
    return "RGBA(" + internal::FormatFixed(r, 3) + ", " + internal::FormatFixed(g, 3) + ", " +
           internal::FormatFixed(b, 3) + ", " + internal::FormatFixed(a, 3) + ")";
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << c.ToString();
}

bool ColorUtility::TryParseHtmlString(std::string_view html, Color& color) {
    std::array<int, 4> channels;
    if (!ParseChannels(html, channels)) {
        // The output is written on failure too, so a caller's default does not survive a bad
        // string.
        color = Color::Clear;
        return false;
    }
    color = Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f);
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
    // Six digits and the terminating zero. This fits only because ToByte never returns a value
    // above 255 or below 0.
    char text[7];
    std::snprintf(text, sizeof text, "%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b));
    return text;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    // Eight digits and the terminating zero, under the same condition.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                  ToByte(color.a));
    return text;
}

}  // namespace engine
