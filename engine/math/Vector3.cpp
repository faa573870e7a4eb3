#include "engine/math/Vector3.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "engine/math/internal/Format.h"
#include "engine/math/internal/Perpendicular.h"
#include "engine/math/internal/VectorOps.h"

namespace engine {

float Vector3::operator[](int index) const {
    return const_cast<Vector3&>(*this)[index];
}

float& Vector3::operator[](int index) {
    static constexpr float Vector3::*MEMBERS[] = {&Vector3::x, &Vector3::y, &Vector3::z};
    return internal::ComponentAt(*this, index, MEMBERS, "Invalid Vector3 index!");
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    float aMagnitude = a.Magnitude();
    float bMagnitude = b.Magnitude();
    if (aMagnitude < kEpsilon || bMagnitude < kEpsilon) return LerpUnclamped(a, b, t);

    Vector3 from = a / aMagnitude;
    float cosine = Dot(a, b) / (aMagnitude * bMagnitude);
    if (cosine > 1.0f - kEpsilon) return LerpUnclamped(a, b, t);

    // The turn happens in the plane of from and a unit vector perpendicular to it, towards b.
    Vector3 perpendicular;
    float angle;
    if (cosine < -1.0f + kEpsilon) {
        perpendicular = internal::AnyPerpendicular(from);
        angle = Mathf::PI;
    } else {
        perpendicular = Cross(Cross(from, b), from).Normalized();
        angle = std::acos(cosine);
    }
    float turned = angle * t;
    float magnitude = Mathf::LerpUnclamped(aMagnitude, bMagnitude, t);
    return (from * std::cos(turned) + perpendicular * std::sin(turned)) * magnitude;
}

std::string Vector3::ToString() const {
    return "(" + internal::FormatFixed(x, 2) + ", " + internal::FormatFixed(y, 2) + ", " +
           internal::FormatFixed(z, 2) + ")";
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << v.ToString();
}

}  // namespace engine
