#pragma once

#include <string>
#include <type_traits>
#include <variant>

namespace engine {

// A value an option of the debug console shows or takes.
using DebugValue = std::variant<bool, int, float, double, std::string>;

enum class DebugValueType { Bool = 0, Int = 1, Float = 2, Double = 3, Text = 4 };

// The type tag of T, for the value types an option may hold.
template <typename T>
constexpr DebugValueType DebugValueTypeOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return DebugValueType::Bool;
    } else if constexpr (std::is_same_v<T, int>) {
        return DebugValueType::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        return DebugValueType::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        return DebugValueType::Double;
    } else {
        static_assert(std::is_same_v<T, std::string>, "debug options hold bool, int, float, double or text");
        return DebugValueType::Text;
    }
}

}  // namespace engine
