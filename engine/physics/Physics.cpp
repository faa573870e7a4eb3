/*
 * Static front for the physics world: each call fetches the current engine's PhysicsWorld and
 * forwards to it, so no state is kept here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld& World() {
    return Engine::Current().System<PhysicsWorld>();
}
}  // namespace

// Leaves hit untouched on a miss; a zero direction or a maxDistance not above 0 is a miss.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      bool includeTriggers) {
    return World().Raycast(origin, direction, hit, maxDistance, layerMask, includeTriggers);
}

int Physics::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, int layerMask,
                           bool includeTriggers) {
    return World().OverlapSphere(center, radius, results, layerMask, includeTriggers);
}

Vector3 Physics::Gravity() {
    return World().Gravity();
}
void Physics::SetGravity(Vector3 gravity) {
    World().SetGravity(gravity);
}
// Re-adds every body and wakes the dynamic ones, so it is costly per call.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    World().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return World().GetIgnoreLayerCollision(layerA, layerB);
}
// Lets queries see transforms written since the last step.
void Physics::SyncTransforms() {
    World().SyncTransforms();
}

}  // namespace engine
