#include "engine/camera/ImageEffect.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/Fields.h"

namespace engine {

int ImageEffect::PropertyToId(std::string_view name) {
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

float ImageEffect::GetFloat(int id) const {
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.0f : it->second;
}

Color ImageEffect::GetColor(int id) const {
    auto it = _colors.find(id);
    return it == _colors.end() ? Color::Clear : it->second;
}

void ImageEffect::ClearProperties() {
    _floats.clear();
    _colors.clear();
}

void ImageEffect::Serialize(Fields& fields) {
    fields.Field("Shader", Shader);
}

}  // namespace engine
