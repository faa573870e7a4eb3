#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/internal/JsonFields.h"
#include "engine/core/internal/ObjectTreeJson.h"
#include "engine/core/internal/TreeCopier.h"
#include "engine/storage/Files.h"

namespace engine {

Resources::Resources(Engine& engine, std::filesystem::path folder)
    : _engine(engine),
      _folder(std::move(folder)),
      _prototypes(std::make_shared<Scene>(engine, "Prototypes")) {}

Resources::~Resources() = default;

std::optional<std::string> Resources::ReadText(const std::string& path, std::string_view extension) const {
    if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
    std::error_code error;
    for (const auto& candidate : {_folder / (path + "." + std::string(extension)), _folder / path})
        if (std::filesystem::is_regular_file(candidate, error)) return Files::ReadAllText(candidate);
    return std::nullopt;
}

std::shared_ptr<Resource> Resources::Cached(const std::string& path, std::type_index type) const {
    auto it = _cache.find({path, type});
    return it == _cache.end() ? nullptr : it->second;
}

void Resources::Remember(const std::string& path, std::type_index type, std::shared_ptr<Resource> resource) {
    resource->_path = path;
    _cache[{path, type}] = std::move(resource);
}

void Resources::UnloadUnusedAssets() {
    // Unloading one asset can free the last holder of another (a template's fields), so
    // repeat until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = _cache.begin(); it != _cache.end();) {
            if (it->second.use_count() == 1) {
                it = _cache.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& path) {
    for (std::string_view extension : {"txt", "json", "csv"}) {
        if (auto text = ReadText(path, extension)) {
            auto asset = std::make_shared<TextAsset>();
            asset->Text = std::move(*text);
            return asset;
        }
    }
    return nullptr;
}

bool Resources::LoadFields(const std::string& path, Resource& asset) {
    auto text = ReadText(path, "json");
    if (!text) return false;
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("Resource \"" + path + "\" is not a JSON object.");
        return false;
    }
    internal::JsonFields fields(document, *this, nullptr, path);
    asset.Serialize(fields);
    return true;
}

std::shared_ptr<Resource> Resources::LoadTemplate(const std::string& path) {
    auto text = ReadText(path, "json");
    if (!text) return nullptr;
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        Log::Error("Template \"" + path + "\" is not valid JSON.");
        return nullptr;
    }
    internal::BuiltTrees built;
    std::string error;
    if (!internal::BuildObjectTrees(_engine, {&document}, *_prototypes, path, built, error)) {
        Log::Error("Template \"" + path + "\" cannot be loaded: " + error);
        return nullptr;
    }
    auto loaded = std::make_shared<Template>();
    loaded->_prototype = built.Roots.front();
    loaded->_active = built.AuthoredActive.front();
    loaded->_scene = _prototypes;
    return loaded;
}

}  // namespace engine
