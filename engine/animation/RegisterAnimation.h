#pragma once

namespace engine {

class Registry;

// Makes the animation components known to templates and scenes.
void RegisterAnimation(Registry& registry);

}  // namespace engine
