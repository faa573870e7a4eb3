#pragma once

namespace engine {
class Registry;
}

namespace engine::render {

// The drawing package's components.
void RegisterRender(Registry& registry);

}  // namespace engine::render
