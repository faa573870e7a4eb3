#include "engine/core/Registry.h"

namespace engine {

std::unique_ptr<Component> Registry::CreateComponent(std::string_view name) const {
    auto it = _components.find(name);
    if (it == _components.end()) return nullptr;
    auto component = it->second();
    if (component) component->_factory = it->second;
    return component;
}

void Registry::AddLoadHook(LoadPhase phase, std::function<void()> hook) {
    _hooks.emplace_back(phase, std::move(hook));
}

void Registry::RunLoadHooks(LoadPhase phase) const {
    for (const auto& [hookPhase, hook] : _hooks) {
        if (hookPhase != phase) continue;
        try {
            hook();
        } catch (const std::exception& exception) {
            Log::Exception(exception);
        }
    }
}

}  // namespace engine
