#pragma once

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace internal {
struct ColliderState;
}

// A shape in the physics world while it is active and enabled. It moves with the body on its
// object or on the nearest parent; without one it is static. A trigger reports contacts
// (OnTriggerEnter) but does not block. The object's lossy scale is read when the shape is
// built (on enable and on every shape or trigger change).
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);

    // The body this collider moves with, or none for a static collider.
    Rigidbody* AttachedRigidbody() const;

    void Serialize(Fields& fields) override;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    // The shape's data changed: rebuild it if it is in the world.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool _isTrigger = false;
    PhysicsWorld* _world = nullptr;
    internal::ColliderState* _state = nullptr;
};

}  // namespace engine
