#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/internal/VectorOps.h"

namespace engine {

// A 2D vector or point: screen positions (pixels, origin at the bottom left), sizes, ranges.
// == is approximate (closer than 1e-5).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static const Vector2 Zero;
    static const Vector2 One;
    static const Vector2 Up;
    static const Vector2 Down;
    static const Vector2 Left;
    static const Vector2 Right;
    static const Vector2 PositiveInfinity;
    static const Vector2 NegativeInfinity;

    // 0 is x, 1 is y; any other index throws std::out_of_range.
    float operator[](int index) const;
    float& operator[](int index);
    void Set(float newX, float newY) { *this = Vector2(newX, newY); }

    float Magnitude() const { return internal::Magnitude(*this); }
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    // Unit length, or zero for a vector shorter than kEpsilon.
    Vector2 Normalized() const { return internal::Normalized(*this); }
    void Normalize() { *this = Normalized(); }
    // Multiplies component by component, in place.
    constexpr void Scale(Vector2 scale) { *this = Scale(*this, scale); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Normalize(Vector2 v) { return v.Normalized(); }
    // t is clamped to 0..1.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return internal::LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return internal::LerpUnclamped(a, b, t);
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        return internal::MoveTowards(current, target, maxDistanceDelta);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        return internal::ClampMagnitude(v, maxLength);
    }
    // Unsigned angle in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to) { return internal::Angle(from, to); }
    // Degrees, positive counter-clockwise (from Right towards Up); 180 for opposite vectors.
    static float SignedAngle(Vector2 from, Vector2 to) {
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 Reflect(Vector2 direction, Vector2 normal) { return internal::Reflect(direction, normal); }
    // Turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float d) { return {v.x * d, v.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 v) { return {v.x * d, v.y * d}; }
    friend constexpr Vector2 operator/(Vector2 v, float d) { return {v.x / d, v.y / d}; }
    constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
    constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return internal::ApproximatelyEqual(a, b); }

    // "(1.00, 2.00)".
    std::string ToString() const;
};

inline constexpr Vector2 Vector2::Zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::One{1.0f, 1.0f};
inline constexpr Vector2 Vector2::Up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::Down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::Left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::Right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::PositiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::NegativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

std::ostream& operator<<(std::ostream& out, const Vector2& v);

}  // namespace engine
