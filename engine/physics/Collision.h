#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

// What OnCollisionEnter receives: the other side of a new contact. The pointers are valid for
// the duration of the call only.
struct Collision {
    engine::Collider* Collider = nullptr;  // the other collider
    Rigidbody* Body = nullptr;             // the other collider's body; none when it is static
    Vector3 Point;                         // the first contact point, in world space
    Vector3 Normal;                        // at Point, pointing away from the other collider
    // This side's velocity minus the other's, both as they were before the step that made the
    // contact (a static side counts as still).
    Vector3 RelativeVelocity;
};

}  // namespace engine
