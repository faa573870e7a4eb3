#include "game/combat/ShownCarsList.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace game {

ShownCarsList ShownCarsList::Parse(const std::string& text) {
    ShownCarsList list;
    if (std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); })) return list;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    const auto* indices = json.is_object() && json.contains("indices") ? &json["indices"] : nullptr;
    if (!indices || !indices->is_array()) {
        engine::Log::Warning("Shown cars entry is not a history; starting an empty one: " + text);
        return list;
    }
    for (const auto& index : *indices)
        if (index.is_number_integer()) list.indices.push_back(index.get<int>());
    return list;
}

std::string ShownCarsList::ToJson() const {
    return nlohmann::json{{"indices", indices}}.dump();
}

}  // namespace game
