#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/internal/VectorOps.h"

namespace engine {

// A 4D vector: homogeneous points and matrix columns. == is approximate (closer than 1e-5).
// Vector3 converts to and from it (w = 0 on the way in, dropped on the way out).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector4(float x, float y) : x(x), y(y) {}

    static const Vector4 Zero;
    static const Vector4 One;
    static const Vector4 PositiveInfinity;
    static const Vector4 NegativeInfinity;

    // 0 to 3 are x to w; any other index throws std::out_of_range.
    float operator[](int index) const;
    float& operator[](int index);
    void Set(float newX, float newY, float newZ, float newW) { *this = Vector4(newX, newY, newZ, newW); }

    float Magnitude() const { return internal::Magnitude(*this); }
    constexpr float SqrMagnitude() const { return Dot(*this, *this); }
    // Unit length, or zero for a vector shorter than kEpsilon.
    Vector4 Normalized() const { return internal::Normalized(*this); }
    void Normalize() { *this = Normalized(); }
    // Multiplies component by component, in place.
    constexpr void Scale(Vector4 scale) { *this = Scale(*this, scale); }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    static Vector4 Normalize(Vector4 v) { return v.Normalized(); }
    // t is clamped to 0..1.
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return internal::LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return internal::LerpUnclamped(a, b, t);
    }
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        return internal::MoveTowards(current, target, maxDistanceDelta);
    }
    static Vector4 ClampMagnitude(Vector4 v, float maxLength) {
        return internal::ClampMagnitude(v, maxLength);
    }
    // Zero when onNormal is zero.
    static Vector4 Project(Vector4 v, Vector4 onNormal) { return internal::Project(v, onNormal); }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(Vector4 v, float d) { return {v.x * d, v.y * d, v.z * d, v.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 v) { return v * d; }
    friend constexpr Vector4 operator/(Vector4 v, float d) { return {v.x / d, v.y / d, v.z / d, v.w / d}; }
    constexpr Vector4& operator+=(Vector4 v) { return *this = *this + v; }
    constexpr Vector4& operator-=(Vector4 v) { return *this = *this - v; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return internal::ApproximatelyEqual(a, b); }

    // "(1.00, 2.00, 3.00, 4.00)".
    std::string ToString() const;
};

inline constexpr Vector4 Vector4::Zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::One{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::PositiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity,
                                                   Mathf::Infinity};
inline constexpr Vector4 Vector4::NegativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

std::ostream& operator<<(std::ostream& out, const Vector4& v);

}  // namespace engine
