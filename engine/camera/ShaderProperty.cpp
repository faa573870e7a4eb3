#include "engine/camera/ShaderProperty.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

int ShaderPropertyToId(std::string_view name) {
    // Process-wide on purpose: game code takes ids into statics, possibly before any engine
    // exists, and they must stay valid across engines.
    struct Table {
        std::mutex Mutex;
        std::unordered_map<std::string, int> Ids;
    };
    static Table table;
    std::lock_guard lock(table.Mutex);
    return table.Ids.try_emplace(std::string(name), static_cast<int>(table.Ids.size()) + 1).first->second;
}

}  // namespace engine
