#include "app/Packages.h"

#include "engine/audio/RegisterAudio.h"
#include "engine/camera/RegisterCamera.h"
#include "engine/core/Registry.h"
#include "engine/debug/RegisterDebug.h"

namespace app {

void RegisterPackages(engine::Registry& registry) {
    // Lowest first: the engine's packages, then the system's.
    engine::RegisterAudio(registry);
    engine::RegisterCamera(registry);
    engine::RegisterDebug(registry);
}

}  // namespace app
