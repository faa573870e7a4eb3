#include "engine/debug/DebugOption.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

template <typename T>
std::string NumberText(T value) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) return "?";
    return std::string(buffer.data(), end);
}

// The whole text must be the number: "3x", " 3" and "" are not.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    if (*first == '+') ++first;
    auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string lower = Lower(text);
    if (lower == "true" || lower == "1" || lower == "on") return true;
    if (lower == "false" || lower == "0" || lower == "off") return false;
    return std::nullopt;
}

bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

}  // namespace

std::shared_ptr<DebugOption> DebugOption::Button(std::string name, std::function<void()> callback,
                                                 std::string category, std::int32_t sortPriority) {
    std::shared_ptr<DebugOption> option(new DebugOption());
    option->_name = std::move(name);
    option->_category = std::move(category);
    option->_sortPriority = sortPriority;
    option->_kind = Kind::Button;
    option->_callback = std::move(callback);
    return option;
}

void DebugOption::SetRange(double min, double max) {
    if (min > max) std::swap(min, max);
    _range = Range{min, max};
}

std::optional<DebugValue> DebugOption::Get() const {
    if (_kind == Kind::Button || !_getter) return std::nullopt;
    return _getter();
}

std::string DebugOption::ValueText() const {
    auto value = Get();
    if (!value) return {};
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                return NumberText(v);
            }
        },
        *value);
}

bool DebugOption::TrySet(std::string_view text, std::string* error) {
    if (_kind == Kind::Button) return Fail(error, "\"" + _name + "\" is a button");
    if (!_setter) return Fail(error, "\"" + _name + "\" is read-only");

    auto outOfRange = [&](double number) { return _range && (number < _range->Min || number > _range->Max); };
    auto rangeText = [&] { return NumberText(_range->Min) + ".." + NumberText(_range->Max); };

    DebugValue value;
    switch (_type) {
        case DebugValueType::Bool: {
            auto parsed = ParseBool(text);
            if (!parsed) return Fail(error, "\"" + std::string(text) + "\" is not true or false");
            value = *parsed;
            break;
        }
        case DebugValueType::Int: {
            auto parsed = ParseNumber<int>(text);
            if (!parsed) return Fail(error, "\"" + std::string(text) + "\" is not a whole number");
            if (outOfRange(*parsed)) return Fail(error, std::string(text) + " is outside " + rangeText());
            value = *parsed;
            break;
        }
        case DebugValueType::Float:
        case DebugValueType::Double: {
            // NaN would slip through every range comparison, and no option means infinity.
            auto parsed = ParseNumber<double>(text);
            if (!parsed || !std::isfinite(*parsed))
                return Fail(error, "\"" + std::string(text) + "\" is not a finite number");
            if (outOfRange(*parsed)) return Fail(error, std::string(text) + " is outside " + rangeText());
            if (_type == DebugValueType::Float) {
                auto narrow = ParseNumber<float>(text);
                if (!narrow || !std::isfinite(*narrow))
                    return Fail(error, "\"" + std::string(text) + "\" does not fit a float");
                value = *narrow;
            } else {
                value = *parsed;
            }
            break;
        }
        case DebugValueType::Text:
            value = std::string(text);
            break;
    }
    _setter(value);
    return true;
}

bool DebugOption::Press() {
    if (_kind != Kind::Button) return false;
    if (_callback) _callback();
    return true;
}

}  // namespace engine
