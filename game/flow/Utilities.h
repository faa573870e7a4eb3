#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace game::Yoltric {

namespace internal {
template <typename T>
inline constexpr bool IS_STD_VECTOR = false;
template <typename T, typename A>
inline constexpr bool IS_STD_VECTOR<std::vector<T, A>> = true;
}  // namespace internal

// The studio's small helpers.
class Utilities {
public:
    Utilities() = delete;

    // The progress hook of the start-up and the ad glue: it writes nothing, so those
    // messages never appear.
    static void Print(const engine::Object* behaviour, std::string_view message);
    // Letters, digits and underscores kept, every other character an underscore, and an
    // underscore in front of a leading digit.
    static std::string MakeSafeForCode(const std::string& text);
    // Whether the value is of the standard list type (std::vector) of some element type.
    template <typename T>
    static constexpr bool IsGenericList(const T& /*value*/) {
        return internal::IS_STD_VECTOR<T>;
    }
};

}  // namespace game::Yoltric
