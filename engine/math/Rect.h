#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle from its minimum corner (x, y) and its size. Contains includes the
// minimum edges and excludes the maximum ones. == is exact.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : Rect(position.x, position.y, size.x, size.y) {}

    static const Rect Zero;
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    // Moving one edge keeps the opposite one where it is.
    constexpr void SetXMin(float value) { *this = MinMaxRect(value, y, XMax(), YMax()); }
    constexpr void SetYMin(float value) { *this = MinMaxRect(x, value, XMax(), YMax()); }
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }
    constexpr void SetMin(Vector2 value) { *this = MinMaxRect(value.x, value.y, XMax(), YMax()); }
    constexpr void SetMax(Vector2 value) { *this = MinMaxRect(x, y, value.x, value.y); }
    // These keep the size.
    constexpr void SetPosition(Vector2 value) { *this = Rect(value, Size()); }
    constexpr void SetCenter(Vector2 value) {
        SetPosition({value.x - width / 2.0f, value.y - height / 2.0f});
    }
    constexpr void SetSize(Vector2 value) { *this = Rect(Position(), value); }

    // A Vector3 point converts, dropping z.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }
    // allowInverse: a negative width or height counts as the same rectangle flipped.
    constexpr bool Contains(Vector2 point, bool allowInverse) const {
        return (allowInverse ? Normalized() : *this).Contains(point);
    }
    // Whether the interiors meet; rectangles that only touch do not overlap.
    constexpr bool Overlaps(Rect other) const {
        return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() &&
               other.YMin() < YMax();
    }
    constexpr bool Overlaps(Rect other, bool allowInverse) const {
        return allowInverse ? Normalized().Overlaps(other.Normalized()) : Overlaps(other);
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    // "(x:0.00, y:0.00, width:1.00, height:1.00)".
    std::string ToString() const;

private:
    // The same area with a non-negative width and height.
    constexpr Rect Normalized() const {
        return MinMaxRect(Mathf::Min(XMin(), XMax()), Mathf::Min(YMin(), YMax()), Mathf::Max(XMin(), XMax()),
                          Mathf::Max(YMin(), YMax()));
    }
};

inline constexpr Rect Rect::Zero{0.0f, 0.0f, 0.0f, 0.0f};

std::ostream& operator<<(std::ostream& out, const Rect& rect);

}  // namespace engine
