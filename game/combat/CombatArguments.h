#pragma once

#include <cstddef>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace game {

struct StationaryWeaponSettings;
class SeededRandom;

// One untyped value of the positional arguments that set combat objects up. Engine objects
// are passed for the duration of the call only.
using CombatArgument = std::variant<std::monostate, int, float, engine::Vector3, engine::Object*,
                                    const StationaryWeaponSettings*, SeededRandom*>;
using CombatArguments = std::vector<CombatArgument>;

// The value at `index` when it is there and of type T; none for a short array or another type.
template <typename T>
const T* ArgumentValue(const CombatArguments& arguments, std::size_t index) {
    if (index >= arguments.size()) return nullptr;
    return std::get_if<T>(&arguments[index]);
}

// The engine object (or a component of a game object) of type T at `index`, or none.
template <typename T>
T* ArgumentObject(const CombatArguments& arguments, std::size_t index) {
    const auto* object = ArgumentValue<engine::Object*>(arguments, index);
    if (!object || !*object) return nullptr;
    if (auto* direct = dynamic_cast<T*>(*object)) return direct;
    if (auto* owner = dynamic_cast<engine::GameObject*>(*object)) {
        if constexpr (!std::is_same_v<T, engine::GameObject>) return owner->GetComponent<T>();
    }
    return nullptr;
}

}  // namespace game
