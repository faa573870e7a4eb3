#include "engine/camera/RegisterCamera.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/ImageEffect.h"
#include "engine/camera/Light.h"
#include "engine/camera/LodGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/WorldTextLabel.h"
#include "engine/core/Registry.h"

namespace engine {

void RegisterCamera(Registry& registry) {
    registry.AddComponent<Camera>();
    registry.AddComponent<VirtualCamera>();
    registry.AddComponent<CameraNoise>();
    registry.AddComponent<WorldTextLabel>();
    registry.AddComponent<LodGroup>();
    registry.AddComponent<Light>();
    registry.AddComponent<ImageEffect>();
}

}  // namespace engine
