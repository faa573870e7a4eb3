#pragma once

namespace engine {

class Registry;

// Makes AudioSource known to templates and scenes.
void RegisterAudio(Registry& registry);

}  // namespace engine
