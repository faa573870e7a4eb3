#include "app/Packages.h"

#include "engine/audio/RegisterAudio.h"
#include "engine/camera/RegisterCamera.h"
#include "engine/core/Registry.h"

namespace app {

void RegisterPackages(engine::Registry& registry) {
    // Lowest first: the engine's packages, then the system's.
    engine::RegisterAudio(registry);
    engine::RegisterCamera(registry);
}

}  // namespace app
