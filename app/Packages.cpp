#include "app/Packages.h"

#include "engine/core/Registry.h"

namespace app {

void RegisterPackages(engine::Registry& /*registry*/) {
    // The system's packages register here as they arrive, lowest first.
}

}  // namespace app
