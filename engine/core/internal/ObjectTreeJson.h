#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Scene;

namespace internal {

// Builds the object trees that a template or a scene file describes into a scene. The roots
// come out inactive whatever the file says, with no hook run yet, so that the caller decides
// when they wake; `authoredActive` tells what the file asked for each root. References
// between objects are resolved against all the roots built together. On a broken file
// nothing is left behind and the reason is in `error`.
struct BuiltTrees {
    std::vector<GameObject*> Roots;
    std::vector<bool> AuthoredActive;
};
bool BuildObjectTrees(Engine& engine, const std::vector<const nlohmann::json*>& nodes, Scene& scene,
                      const std::string& source, BuiltTrees& built, std::string& error);

}  // namespace internal
}  // namespace engine
