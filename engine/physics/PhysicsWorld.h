#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/EngineSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Engine;
class Collider;
class Rigidbody;
namespace internal {
class BulletWorld;
struct BodyState;
struct ColliderState;
}  // namespace internal

// The physics world of an engine: Engine::System<PhysicsWorld>(). Each fixed step it copies
// the poses of bodies and static colliders whose transforms were written since the last step
// into the simulation, steps it by the fixed delta time, writes the dynamic bodies' poses back
// and then calls the contact hooks of the pairs that began touching. Colliders that changed
// body (re-parented), kind (trigger or solid) or layer are taken up again in the next step.
//
// Resting costs little: bodies still for 2 s fall asleep, and colliders that do not move
// sleep too. Whatever moves, appears or goes away wakes the bodies in its bounds.
//
// Contact rules: two solid colliders touch (and report OnCollisionEnter) only when at least
// one of them belongs to a dynamic body; a trigger reports OnTriggerEnter with any collider,
// solid or trigger, as long as at least one of the two has a body (dynamic or kinematic).
// Colliders whose layers the collision matrix ignores never touch, each judged by its own
// object's layer (not its body's). Hooks go to every active and enabled component on each
// collider's object and, when the body sits on another object, on the body's object too.
class PhysicsWorld final : public EngineSystem {
public:
    // Reads the collision matrix from the resource "Settings/Physics":
    // {"ignore": [["Terrain", "Terrain"], ...]}; without it every layer touches every other.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void OnFixedStep() override;
    // Notes the kinematic bodies moved in this frame, and for how long they moved.
    void OnLateFrame() override;

    // One step of `seconds`, then the contact hooks.
    void Step(float seconds);
    // Copies written transforms into the simulation now, for queries before the next step.
    void SyncTransforms();

    // Nearest hit along direction (normalised here) within maxDistance, on the layers of
    // layerMask. False, with hit untouched, on a miss.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 bool includeTriggers);
    // Colliders overlapping the sphere, each once, written into results in the simulation's
    // order; returns how many were written (never more than results holds).
    int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, int layerMask,
                      bool includeTriggers);

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    std::size_t BodyCount() const;

private:
    friend class Rigidbody;
    friend class Collider;

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    // Wakes the bodies in its bounds: it is about to move away from what rests on it.
    void WakeAround(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // forgetContacts: what it touches is met anew (it became a trigger or a solid).
    void ColliderChanged(Collider& collider, bool forgetContacts = false);
    void LoadCollisionMatrix();
    internal::BodyState* BodyFor(const Collider& collider) const;
    void Attach(internal::ColliderState& state, internal::BodyState* body);
    void Detach(internal::ColliderState& state, bool forgetContacts);
    void RebuildBody(internal::BodyState& body);
    void Readd(internal::BodyState& body);
    bool FollowChildColliders(internal::BodyState& body, Vector3 position, Quaternion rotation);
    // stepSeconds: of the step about to run, or 0 for a sync between steps.
    void SyncIn(double stepSeconds);
    void SyncOut();
    void DeliverContacts();

    Engine& _engine;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    std::unique_ptr<internal::BulletWorld> _impl;
};

}  // namespace engine
