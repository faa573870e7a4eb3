#pragma once

#include <string_view>

namespace engine {

// The id of a named material or effect property ("_Fill", "_Intensity"). The same name gives
// the same id everywhere in the process, for interface images and screen effects alike.
int ShaderPropertyToId(std::string_view name);

}  // namespace engine
