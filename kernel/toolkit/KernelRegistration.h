#pragma once

#include "engine/core/Registry.h"

namespace kernel {

// Makes the kernel's runtime known to the engine: its components (by type name) and the load-time
// hooks of its managers (global events and the reachability poll before the first scene, the pause
// state once the first scene's objects exist).
void RegisterKernel(engine::Registry& registry);

}  // namespace kernel
