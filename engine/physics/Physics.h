#pragma once

#include <span>

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries and settings of the current engine's physics world (PhysicsWorld).
class Physics {
public:
    static constexpr int ALL_LAYERS = ~0;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;
    // Every layer but "Ignore Raycast".
    static constexpr int DEFAULT_RAYCAST_LAYERS = ~(1 << IGNORE_RAYCAST_LAYER);
    static constexpr float MAX_RAY_DISTANCE = 1.0e6f;

    // Nearest hit; maxDistance is capped at MAX_RAY_DISTANCE.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = MAX_RAY_DISTANCE, int layerMask = DEFAULT_RAYCAST_LAYERS,
                        bool includeTriggers = true);
    // Fills the caller's buffer and allocates nothing of its own; returns the count written.
    static int OverlapSphere(Vector3 center, float radius, std::span<Collider*> results,
                             int layerMask = ALL_LAYERS, bool includeTriggers = true);

    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void SyncTransforms();
};

}  // namespace engine
