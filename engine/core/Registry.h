#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/Component.h"

namespace engine {

// The three moments before the first frame at which load-time hooks run. Within a phase the
// order is not fixed.
enum class LoadPhase {
    BeforeAnything,    // nothing is set up yet: no scene, no objects
    BeforeFirstScene,  // the first scene exists but is still empty
    AfterFirstScene,   // the first scene's objects exist (woken and enabled, not started)
};

// What a library makes known to the engine: component types by name (for templates and
// scenes) and load-time hooks. Each library has one Register...(Registry&) function that the
// game's entry point calls.
class Registry {
public:
    using ComponentFactory = Component::Factory;

    template <typename T>
    void AddComponent(std::string name = TypeName<T>()) {
        _components[std::move(name)] = &detail::MakeComponent<T>;
    }
    bool HasComponent(std::string_view name) const { return _components.find(name) != _components.end(); }
    // A new, unattached component of the named type, or none when the name is unknown.
    std::unique_ptr<Component> CreateComponent(std::string_view name) const;

    void AddLoadHook(LoadPhase phase, std::function<void()> hook);
    void RunLoadHooks(LoadPhase phase) const;

private:
    std::map<std::string, ComponentFactory, std::less<>> _components;
    std::vector<std::pair<LoadPhase, std::function<void()>>> _hooks;
};

}  // namespace engine
