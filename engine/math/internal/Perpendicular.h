#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine::internal {

// Some unit vector perpendicular to the unit vector v, for turns between opposite directions,
// whose plane the two directions do not fix: about Up for directions in the horizontal plane
// through Forward.
inline Vector3 AnyPerpendicular(Vector3 v) {
    return Vector3::Cross(v, std::fabs(v.x) < 0.9f ? Vector3::Right : Vector3::Up).Normalized();
}

}  // namespace engine::internal
