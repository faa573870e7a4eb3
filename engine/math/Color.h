#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

// A linear RGBA colour of floats, nominally 0..1. Built from three values it is opaque; a
// default-constructed Color is Clear (0, 0, 0, 0). == is approximate (closer than 1e-5 as a
// 4-vector).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static const Color White;
    static const Color Black;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    // The engine's yellow, (1, 0.92, 0.016): not the HTML "yellow" (#FFFF00).
    static const Color Yellow;
    static const Color Cyan;
    static const Color Magenta;
    static const Color Gray;
    static const Color Grey;
    static const Color Clear;

    // 0 to 3 are r to a; any other index throws std::out_of_range.
    float operator[](int index) const;
    float& operator[](int index);

    // t is clamped to 0..1.
    static constexpr Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }

    friend constexpr Color operator+(Color a, Color b) {
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    }
    friend constexpr Color operator-(Color a, Color b) {
        return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    }
    // Tints: component by component.
    friend constexpr Color operator*(Color a, Color b) {
        return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    }
    friend constexpr Color operator*(Color c, float d) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
    friend constexpr Color operator*(float d, Color c) { return c * d; }
    friend constexpr Color operator/(Color c, float d) { return {c.r / d, c.g / d, c.b / d, c.a / d}; }
    friend constexpr bool operator==(Color a, Color b) {
        Color d = a - b;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }

    // "RGBA(1.000, 0.000, 0.000, 1.000)".
    std::string ToString() const;
};

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::Cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::Grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};

std::ostream& operator<<(std::ostream& out, const Color& c);

// Colours as HTML text, as the interface's rich text writes them in colour tags.
struct ColorUtility {
    // Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha 1 when
    // not given) or one of the HTML colour names red, cyan, blue, darkblue, lightblue, purple,
    // yellow, lime, fuchsia, white, silver, grey, black, orange, brown, maroon, green, olive,
    // navy, teal, aqua and magenta (in any case). Anything else, including hex without the '#'
    // and surrounding blanks, returns false and sets color to Clear.
    static bool TryParseHtmlString(std::string_view html, Color& color);
    // "RRGGBB" and "RRGGBBAA": upper-case hex without the '#', each channel clamped to 0..1 and
    // rounded to the nearest of 256 steps (half to even).
    static std::string ToHtmlStringRGB(Color color);
    static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace engine
