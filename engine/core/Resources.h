#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/Resource.h"

namespace engine {

class Engine;
class Scene;
class Template;

// Packaged resources loaded by path, relative to the resources folder and without extension:
// "Config/GlimmonConfig" reads Config/GlimmonConfig.json into a configuration asset,
// "Levels/Level3" a template, "DefaultLevels" a text asset. A loaded resource is cached while
// anything holds it; UnloadUnusedAssets drops the ones nothing holds.
class Resources {
public:
    Resources(Engine& engine, std::filesystem::path folder);
    ~Resources();

    const std::filesystem::path& Folder() const { return _folder; }

    // None when there is no such resource or it cannot be read (the reason is logged).
    template <typename T>
    std::shared_ptr<T> Load(const std::string& path);

    void UnloadUnusedAssets();
    std::size_t CachedCount() const { return _cache.size(); }

    // The text of a resource file, found as "<path>.<extension>" or as "<path>" itself.
    std::optional<std::string> ReadText(const std::string& path, std::string_view extension) const;

private:
    std::shared_ptr<Resource> Cached(const std::string& path, std::type_index type) const;
    void Remember(const std::string& path, std::type_index type, std::shared_ptr<Resource> resource);
    std::shared_ptr<Resource> LoadTemplate(const std::string& path);
    std::shared_ptr<TextAsset> LoadText(const std::string& path);
    bool LoadFields(const std::string& path, Resource& asset);

    Engine& _engine;
    std::filesystem::path _folder;
    // Where templates keep their prototypes: never woken, never searched.
    std::shared_ptr<Scene> _prototypes;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Resource>> _cache;
};

template <typename T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
    static_assert(std::is_base_of_v<Resource, T>);
    if (auto cached = Cached(path, typeid(T))) return std::static_pointer_cast<T>(cached);
    std::shared_ptr<T> loaded;
    if constexpr (std::is_same_v<T, TextAsset>) {
        loaded = LoadText(path);
    } else if constexpr (std::is_same_v<T, Template>) {
        loaded = std::static_pointer_cast<T>(LoadTemplate(path));
    } else {
        static_assert(std::is_default_constructible_v<T>, "configuration assets need a default constructor");
        auto asset = std::make_shared<T>();
        if (LoadFields(path, *asset)) loaded = std::move(asset);
    }
    if (loaded) Remember(path, typeid(T), loaded);
    return loaded;
}

template <typename T>
std::shared_ptr<Resource> LoadResourceForField(Resources& resources, const std::string& path) {
    return resources.Load<T>(path);
}

}  // namespace engine
