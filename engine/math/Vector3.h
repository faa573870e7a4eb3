#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/math/internal/VectorOps.h"

namespace engine {

// A 3D vector or point in the engine's left-handed space: x right, y up, z forward. Cross
// follows the left-hand rule (Cross(Up, Forward) = Right), and a positive angle about an axis
// turns clockwise seen from the axis's tip (about Up: Forward towards Right). == is
// approximate (closer than 1e-5).
//
// Converts implicitly to and from Vector2 (z = 0 on the way in, dropped on the way out) and
// Vector4 (w = 0 on the way out, dropped on the way in), so mixing the types in one
// arithmetic expression is ambiguous and does not compile.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}
    constexpr Vector3(Vector4 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr operator Vector2() const { return {x, y}; }
    constexpr operator Vector4() const { return {x, y, z, 0.0f}; }

    static const Vector3 Zero;
    static const Vector3 One;
    static const Vector3 Up;
    static const Vector3 Down;
    static const Vector3 Left;
    static const Vector3 Right;
    static const Vector3 Forward;
    static const Vector3 Back;
    static const Vector3 PositiveInfinity;
    static const Vector3 NegativeInfinity;

    // 0 to 2 are x to z; any other index throws std::out_of_range.
    float operator[](int index) const;
    float& operator[](int index);
    void Set(float newX, float newY, float newZ) { *this = Vector3(newX, newY, newZ); }

    float Magnitude() const { return internal::Magnitude(*this); }
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    // Unit length, or zero for a vector shorter than kEpsilon.
    Vector3 Normalized() const { return internal::Normalized(*this); }
    void Normalize() { *this = Normalized(); }
    // Multiplies component by component, in place.
    constexpr void Scale(Vector3 scale) { *this = Scale(*this, scale); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static float Magnitude(Vector3 v) { return v.Magnitude(); }
    static constexpr float SqrMagnitude(Vector3 v) { return v.SqrMagnitude(); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Normalize(Vector3 v) { return v.Normalized(); }
    // t is clamped to 0..1.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return internal::LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return internal::LerpUnclamped(a, b, t);
    }
    // Turns the direction of a towards b by angle and blends the length linearly; t is clamped
    // to 0..1. Opposite vectors turn about some axis perpendicular to a; a zero vector at either
    // end makes it a plain Lerp.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        return internal::MoveTowards(current, target, maxDistanceDelta);
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        return internal::ClampMagnitude(v, maxLength);
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(Vector3 from, Vector3 to) { return internal::Angle(from, to); }
    // Angle(from, to), positive when Cross(from, to) points along axis (the turn is clockwise
    // seen from the axis's tip), negative when against it. Opposite vectors give +180.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // Zero when onNormal is zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal) { return internal::Project(v, onNormal); }
    // v unchanged when planeNormal is zero.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        float sqrMagnitude = Dot(planeNormal, planeNormal);
        if (sqrMagnitude < Mathf::Epsilon) return v;
        return v - planeNormal * (Dot(v, planeNormal) / sqrMagnitude);
    }
    static Vector3 Reflect(Vector3 direction, Vector3 normal) { return internal::Reflect(direction, normal); }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float d) { return {v.x * d, v.y * d, v.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 v) { return v * d; }
    friend constexpr Vector3 operator/(Vector3 v, float d) { return {v.x / d, v.y / d, v.z / d}; }
    constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
    constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return internal::ApproximatelyEqual(a, b); }

    // "(1.00, 2.00, 3.00)".
    std::string ToString() const;
};

inline constexpr Vector3 Vector3::Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::Back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::PositiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::NegativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

std::ostream& operator<<(std::ostream& out, const Vector3& v);

}  // namespace engine
