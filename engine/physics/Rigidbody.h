#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class PhysicsWorld;
namespace internal {
struct BodyState;
}

// A body moved by physics (dynamic) or by its transform (kinematic). It carries the colliders
// of its object and of child objects that have no body of their own. Writing the transform of
// a dynamic body teleports it; after every step a dynamic body writes its pose back to its
// transform. A kinematic body moves to its transform's pose in the next step, with the velocity
// of that move, and pushes dynamic bodies aside with it. A dynamic body turns about, and
// gravity pulls it at, the middle of its solid colliders (each weighted by its volume),
// wherever its transform's origin lies. It is in the physics world while it is active and
// enabled.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    // Logs an error and keeps the old mass unless mass > 0.
    void SetMass(float mass);
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Continuous collision detection (on unless turned off): a dynamic body that moves further
    // than the sphere inside its bounds within one step is swept along its path, so that it
    // meets what lies between and reports the first touch. Bodies of one collider only.
    bool ContinuousCollision() const { return _continuousCollision; }
    void SetContinuousCollision(bool continuous);

    // A kinematic body's is that of its last step's move; setting it has no effect on one.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);

    // Moves the body to a pose: a kinematic one in the next step, with the velocity of the
    // move; a dynamic one at once, as a teleport. The transform follows at once either way.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // The pose physics holds; the transform's until the body is in the world.
    Vector3 Position() const;
    Quaternion Rotation() const;

    // Ignored while kinematic or outside the world. Force and Acceleration act on the next step.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Pushes away from position lowered by upwardsModifier (so a positive modifier lifts),
    // scaled by 1 - distance / radius, where distance runs from position to this body's
    // position; nothing at radius or beyond; the full force when radius is 0.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void Serialize(Fields& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    bool _continuousCollision = true;
    // Kept here while the body is outside the world.
    Vector3 _velocity;
    Vector3 _angularVelocity;
    PhysicsWorld* _world = nullptr;
    internal::BodyState* _state = nullptr;
};

}  // namespace engine
