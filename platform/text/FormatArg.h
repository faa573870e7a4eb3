#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace platform {

// One value handed to Format: what the game code passed as an object. Signed integers up to 32
// bits are kept as 32-bit values and unsigned ones as 64-bit values, so hexadecimal text of a
// negative short shows eight digits, not four.
class FormatArg {
public:
    struct Null {};
    using Variant = std::variant<Null, std::int32_t, std::int64_t, std::uint64_t, float, double, bool,
                                 std::string, std::string_view>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : _value(value) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(std::string value) : _value(std::move(value)) {}
    // A view is kept as a view: the text must outlive the call that formats it.
    FormatArg(std::string_view value) : _value(value) {}
    FormatArg(const char* value) {
        if (value != nullptr) _value = std::string_view(value);
    }

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
             !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>)
        FormatArg(T value) {
        if constexpr (std::is_unsigned_v<T>) {
            _value = static_cast<std::uint64_t>(value);
        } else if constexpr (sizeof(T) <= sizeof(std::int32_t)) {
            _value = static_cast<std::int32_t>(value);
        } else {
            _value = static_cast<std::int64_t>(value);
        }
    }

    const Variant& Value() const { return _value; }
    bool IsNull() const { return std::holds_alternative<Null>(_value); }

private:
    Variant _value;
};

}  // namespace platform
