#include "engine/math/Quaternion.h"

#include <cmath>
#include <numbers>
#include <ostream>
#include <stdexcept>

#include "engine/math/internal/Format.h"
#include "engine/math/internal/Perpendicular.h"
#include "engine/math/internal/VectorOps.h"

namespace engine {
namespace {

constexpr double kHalfDegreesToRadians = std::numbers::pi / 360.0;
constexpr double kRadiansToDegrees = 180.0 / std::numbers::pi;

// Into [0, 360). Done in float, after the rounding to float, so that a value just below 360
// that rounds up to 360 still comes out as 0.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped == 0.0f ? 0.0f : wrapped;  // no -0
}

Quaternion Combine(Quaternion a, float weightA, Quaternion b, float weightB) {
    return {a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
            a.w * weightA + b.w * weightB};
}

Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// The rotation whose matrix has the orthonormal columns right, up and forward.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    // Divide by the largest of 4w², 4x², 4y², 4z² for precision.
    float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        return {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        return {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    return {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
}

}  // namespace

float Quaternion::operator[](int index) const {
    return const_cast<Quaternion&>(*this)[index];
}

float& Quaternion::operator[](int index) {
    static constexpr float Quaternion::*MEMBERS[] = {&Quaternion::x, &Quaternion::y, &Quaternion::z,
                                                     &Quaternion::w};
    return internal::ComponentAt(*this, index, MEMBERS, "Invalid Quaternion index!");
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // Y(b) * X(a) * Z(c) multiplied out, with half angles a, b, c.
    double a = x * kHalfDegreesToRadians, b = y * kHalfDegreesToRadians, c = z * kHalfDegreesToRadians;
    double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b), sc = std::sin(c),
           cc = std::cos(c);
    return {static_cast<float>(cb * sa * cc + sb * ca * sc), static_cast<float>(sb * ca * cc - cb * sa * sc),
            static_cast<float>(cb * ca * sc - sb * sa * cc), static_cast<float>(cb * ca * cc + sb * sa * sc)};
}

Vector3 Quaternion::EulerAngles() const {
    // With half angles a, b, c of Euler(x, y, z) and the pitch a in -45..45 degrees:
    //   (w + x, y - z) = (cos a + sin a) * (cos(b - c), sin(b - c))
    //   (w - x, y + z) = (cos a - sin a) * (cos(b + c), sin(b + c))
    // The lengths of those pairs give the pitch and their directions give b - c and b + c, in a
    // way that stays precise up to the gimbal lock and works for q and -q and any length.
    double qx = x, qy = y, qz = z, qw = w;
    double plus = (qw + qx) * (qw + qx) + (qy - qz) * (qy - qz);   // (cos a + sin a)²·|q|²
    double minus = (qw - qx) * (qw - qx) + (qy + qz) * (qy + qz);  // (cos a - sin a)²·|q|²
    double total = plus + minus;
    if (total == 0.0) return Vector3::Zero;
    double pitch = std::atan2(2.0 * (qw * qx - qy * qz), std::sqrt(plus * minus));
    double difference = std::atan2(qy - qz, qw + qx);  // b - c
    double sum = std::atan2(qy + qz, qw - qx);         // b + c
    // At pitch +90 only b - c is defined, at -90 only b + c: put it all into y, z = 0.
    constexpr double kGimbal = 1e-10;
    if (minus < kGimbal * total)
        sum = difference;
    else if (plus < kGimbal * total)
        difference = sum;
    return {WrapDegrees(static_cast<float>(pitch * kRadiansToDegrees)),
            WrapDegrees(static_cast<float>((sum + difference) * kRadiansToDegrees)),
            WrapDegrees(static_cast<float>((sum - difference) * kRadiansToDegrees))};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float magnitude = axis.Magnitude();
    if (magnitude <= 1e-6f) return Identity;
    double half = degrees * kHalfDegreesToRadians;
    double s = std::sin(half) / magnitude;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    float sine = Vector3(q.x, q.y, q.z).Magnitude();  // sin(angle / 2)
    degrees = static_cast<float>(2.0 * std::atan2(sine, q.w) * kRadiansToDegrees);
    axis = sine < 1e-7f ? Vector3::Right : Vector3(q.x, q.y, q.z) / sine;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    float forwardMagnitude = forward.Magnitude();
    if (forwardMagnitude < Vector3::kEpsilon) return Identity;
    Vector3 f = forward / forwardMagnitude;
    Vector3 right = Vector3::Cross(up, f);
    float rightMagnitude = right.Magnitude();
    if (rightMagnitude <= Vector3::kEpsilon * up.Magnitude()) return FromToRotation(Vector3::Forward, f);
    right /= rightMagnitude;
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    float fromMagnitude = from.Magnitude();
    float toMagnitude = to.Magnitude();
    if (fromMagnitude < Vector3::kEpsilon || toMagnitude < Vector3::kEpsilon) return Identity;
    Vector3 a = from / fromMagnitude;
    Vector3 b = to / toMagnitude;
    float cosine = Vector3::Dot(a, b);
    if (cosine < -1.0f + kEpsilon) {
        Vector3 axis = internal::AnyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half way between the identity and the rotation by twice the angle about Cross(a, b).
    Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + cosine});
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    float sqrMagnitude = Dot(rotation, rotation);
    if (sqrMagnitude == 0.0f) return rotation;
    return {-rotation.x / sqrMagnitude, -rotation.y / sqrMagnitude, -rotation.z / sqrMagnitude,
            rotation.w / sqrMagnitude};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float cosine = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return cosine > 1.0f - kEpsilon ? 0.0f : std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float magnitude = std::sqrt(Dot(q, q));
    if (magnitude < Mathf::Epsilon) return Identity;
    return {q.x / magnitude, q.y / magnitude, q.z / magnitude, q.w / magnitude};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        b = Negated(b);
        cosine = -cosine;
    }
    // Nearly the same rotation: the arc is a straight line at float precision.
    if (cosine > 0.9995f) return Normalize(Combine(a, 1.0f - t, b, t));
    float angle = std::acos(cosine);
    float sine = std::sin(angle);
    return Normalize(Combine(a, std::sin((1.0f - t) * angle) / sine, b, std::sin(t * angle) / sine));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = Negated(b);
    return Normalize(Combine(a, 1.0f - t, b, t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Vector3 operator*(Quaternion rotation, Vector3 point) {
    float x = rotation.x * 2.0f, y = rotation.y * 2.0f, z = rotation.z * 2.0f;
    float xx = rotation.x * x, yy = rotation.y * y, zz = rotation.z * z;
    float xy = rotation.x * y, xz = rotation.x * z, yz = rotation.y * z;
    float wx = rotation.w * x, wy = rotation.w * y, wz = rotation.w * z;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

std::string Quaternion::ToString() const {
    return "(" + internal::FormatFixed(x, 5) + ", " + internal::FormatFixed(y, 5) + ", " +
           internal::FormatFixed(z, 5) + ", " + internal::FormatFixed(w, 5) + ")";
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << q.ToString();
}

}  // namespace engine
