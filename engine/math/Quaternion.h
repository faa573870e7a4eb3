#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z, w) in the engine's left-handed space. Angles are
// degrees, positive clockwise seen from the tip of the axis: Euler(0, 90, 0) * Forward = Right,
// Euler(90, 0, 0) * Forward = Down, Euler(0, 0, 90) * Right = Up.
//
// Unlike the engine the game was written against, a default-constructed Quaternion is the
// identity rather than all zeros.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr float kEpsilon = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion Identity;

    // 0 to 3 are x to w; any other index throws std::out_of_range.
    float operator[](int index) const;
    float& operator[](int index);
    void Set(float newX, float newY, float newZ, float newW) { *this = Quaternion(newX, newY, newZ, newW); }

    // The rotation about z by z degrees, then about x by x, then about y by y, all about the
    // fixed world axes: Euler(x, y, z) = AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The angles that Euler turns back into this rotation, each in [0, 360); x is the pitch,
    // taken within -90..90 (so 270..360 for negative pitch). At x = +-90 (gimbal lock) only y -
    // z or y + z matters, and z is returned as 0.
    Vector3 EulerAngles() const;

    // degrees about axis (need not be unit length); the identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // degrees in 0..360 and a unit axis; for no rotation, 0 about Right.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // The rotation that turns Forward onto forward and Up as near up as it goes. The identity
    // for a zero forward; when forward is parallel to up, the shortest turn from Forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up);
    // The shortest rotation from one direction to another; the identity when either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static Quaternion Inverse(Quaternion rotation);
    Quaternion Inverse() const { return Inverse(*this); }
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees (0..180) of the rotation between a and b. Rotations closer than
    // about 0.16 degrees (|Dot| above 1 - kEpsilon) give 0, as in the engine.
    static float Angle(Quaternion a, Quaternion b);

    // The identity for a zero quaternion.
    static Quaternion Normalize(Quaternion q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion Normalized() const { return Normalize(*this); }

    // Spherical interpolation along the shorter arc; t is clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Component-wise interpolation along the shorter arc, normalised; t is clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // from turned towards to by at most maxDegreesDelta (negative turns away).
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // a * b rotates by b first, then by a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(Quaternion rotation, Vector3 point);
    Quaternion& operator*=(Quaternion rotation) { return *this = *this * rotation; }
    // True when Dot(a, b) > 1 - kEpsilon. q and -q are the same rotation but compare unequal, as
    // in the engine; compare rotations with Angle.
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - kEpsilon; }

    // "(0.00000, 0.00000, 0.00000, 1.00000)".
    std::string ToString() const;
};

inline constexpr Quaternion Quaternion::Identity{0.0f, 0.0f, 0.0f, 1.0f};

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine
