/*
 * Adds one component type, AudioSource, to the registry passed in.
 */
#include "engine/audio/RegisterAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"

namespace engine {

void RegisterAudio(Registry& registry) {
    registry.AddComponent<AudioSource>();
}

}  // namespace engine
