#pragma once

namespace engine {

class Registry;

// Makes the camera package's components known to templates and scenes: Camera,
// VirtualCamera, CameraNoise, WorldTextLabel, LodGroup, Light and ImageEffect.
void RegisterCamera(Registry& registry);

}  // namespace engine
