/*
 * Adds MeshShape to the given registry, the one component type registered here.
 */
#include "engine/render/RegisterRender.h"

#include "engine/core/Registry.h"
#include "engine/render/MeshShape.h"

namespace engine::render {

void RegisterRender(Registry& registry) {
    registry.AddComponent<MeshShape>();
}

}  // namespace engine::render
