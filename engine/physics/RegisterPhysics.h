#pragma once

namespace engine {

class Registry;

// Makes the physics components known by name to templates and scenes.
void RegisterPhysics(Registry& registry);

}  // namespace engine
