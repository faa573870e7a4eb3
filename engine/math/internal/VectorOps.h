#pragma once

#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/math/Mathf.h"

// The algorithms that Vector2, Vector3 and Vector4 share, written once over any vector type V
// with the arithmetic operators, a static Dot, V{} as zero and V::kEpsilon.
namespace engine::internal {

// Component `index` of a value whose components are the listed float members, in order; the
// error names the type for an index out of range.
template <class T, std::size_t N>
float& ComponentAt(T& value, int index, float T::*const (&members)[N], const char* error) {
    if (index < 0 || index >= static_cast<int>(N)) throw std::out_of_range(error);
    return value.*members[index];
}

// The engine's vector equality: closer than kEpsilon (1e-5).
template <class V>
constexpr bool ApproximatelyEqual(const V& a, const V& b) {
    V d = a - b;
    return V::Dot(d, d) < V::kEpsilon * V::kEpsilon;
}

template <class V>
float Magnitude(const V& v) {
    return std::sqrt(V::Dot(v, v));
}

// Zero for vectors shorter than kEpsilon.
template <class V>
V Normalized(const V& v) {
    float magnitude = Magnitude(v);
    return magnitude > V::kEpsilon ? v / magnitude : V{};
}

template <class V>
constexpr V LerpUnclamped(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}

template <class V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
    V toTarget = target - current;
    float sqrDistance = V::Dot(toTarget, toTarget);
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <class V>
V ClampMagnitude(const V& v, float maxLength) {
    float sqrMagnitude = V::Dot(v, v);
    if (sqrMagnitude > maxLength * maxLength) return v / std::sqrt(sqrMagnitude) * maxLength;
    return v;
}

// Unsigned, in degrees, 0 when either vector is (nearly) zero.
template <class V>
float Angle(const V& from, const V& to) {
    float denominator = std::sqrt(V::Dot(from, from) * V::Dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    float cosine = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

// Zero when onNormal is zero.
template <class V>
V Project(const V& v, const V& onNormal) {
    float sqrMagnitude = V::Dot(onNormal, onNormal);
    if (sqrMagnitude < Mathf::Epsilon) return V{};
    return onNormal * (V::Dot(v, onNormal) / sqrMagnitude);
}

template <class V>
V Reflect(const V& direction, const V& normal) {
    return normal * (-2.0f * V::Dot(normal, direction)) + direction;
}

}  // namespace engine::internal
