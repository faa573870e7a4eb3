#include "engine/debug/RegisterDebug.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/debug/DebugConsole.h"

namespace engine {

void RegisterDebug(Registry& registry) {
    registry.AddLoadHook(LoadPhase::BeforeAnything, [] { Engine::Current().System<DebugConsole>(); });
}

}  // namespace engine
