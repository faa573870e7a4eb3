#pragma once

namespace engine {
class Registry;
}

namespace app {

// Registers every library's components, assets and load-time hooks, in a fixed order.
void RegisterPackages(engine::Registry& registry);

}  // namespace app
