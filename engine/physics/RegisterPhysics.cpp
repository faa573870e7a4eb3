/*
 * Binds five component classes to the strings by which templates and scenes name them. A class can
 * be renamed freely, but changing a string cuts off the data that still uses the old one.
 */
#include "engine/physics/RegisterPhysics.h"

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysics(Registry& registry) {
    registry.AddComponent<Rigidbody>("Rigidbody");
    registry.AddComponent<BoxCollider>("BoxCollider");
    registry.AddComponent<SphereCollider>("SphereCollider");
    registry.AddComponent<CapsuleCollider>("CapsuleCollider");
    registry.AddComponent<MeshCollider>("MeshCollider");
}

}  // namespace engine
