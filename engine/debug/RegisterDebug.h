#pragma once

namespace engine {

class Registry;

// Makes the debug console before anything else loads, so that "debug" commands of the input
// script find it from the first frame on.
void RegisterDebug(Registry& registry);

}  // namespace engine
