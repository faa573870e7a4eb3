#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

// The nearest hit of a ray. The pointers are valid for the duration of the current call only.
struct RaycastHit {
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0.0f;
    engine::Collider* Collider = nullptr;
    Rigidbody* Body = nullptr;  // the collider's body; none when it is static
};

}  // namespace engine
