#pragma once

#include <exception>
#include <string>
#include <type_traits>

#include "engine/base/Event.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine::ui {

// Raises a control's event so that each subscriber that throws is logged with the object's
// name and the subscribers after it are still called.
template <typename... Args>
void RaiseLogged(const engine::Event<Args...>& event, const engine::GameObject& object, const char* what,
                 std::type_identity_t<Args>... args) {
    // Named before the calls, which may rename or destroy the object.
    const std::string name = object.Name();
    event.RaiseEach(
        [&](const std::exception_ptr& thrown) {
            Log::Error("a " + std::string(what) + " subscriber on \"" + name +
                           "\" threw: " + engine::Event<Args...>::What(thrown),
                       LogContext{name, &object});
        },
        args...);
}

}  // namespace engine::ui
