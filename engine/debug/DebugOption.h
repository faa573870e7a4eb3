#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/debug/DebugValue.h"

namespace engine {

// One entry of the debug console: a named value with a getter and an optional setter, or a
// button. Options are shared: a page keeps its own and hands the same ones to the console.
class DebugOption {
public:
    enum class Kind { Value, Button };

    struct Range {
        double Min = 0;
        double Max = 0;
    };

    // A value option; an empty setter makes it read-only.
    template <typename T>
    static std::shared_ptr<DebugOption> View(std::string name, std::function<T()> getter,
                                             std::function<void(T)> setter, std::string category = {},
                                             std::int32_t sortPriority = 0);
    static std::shared_ptr<DebugOption> Button(std::string name, std::function<void()> callback,
                                               std::string category = {}, std::int32_t sortPriority = 0);

    const std::string& Name() const { return _name; }
    const std::string& Category() const { return _category; }
    std::int32_t SortPriority() const { return _sortPriority; }
    Kind GetKind() const { return _kind; }
    bool IsButton() const { return _kind == Kind::Button; }
    DebugValueType ValueType() const { return _type; }
    bool ReadOnly() const { return _kind == Kind::Value && !_setter; }

    // Limits the whole-number and floating values a set accepts (both ends included).
    void SetRange(double min, double max);
    const std::optional<Range>& GetRange() const { return _range; }

    // The current value; none for a button or a getter that is missing.
    std::optional<DebugValue> Get() const;
    // The current value as the console shows it ("true", "3", "2.5", text as it is).
    std::string ValueText() const;

    // Parses the text as the option's type and sets it. False, with the reason, for a button, a
    // read-only option, text that is not a value of the type, or a value outside the range.
    bool TrySet(std::string_view text, std::string* error = nullptr);
    // Runs a button's callback; false for a value option.
    bool Press();

private:
    DebugOption() = default;

    std::string _name;
    std::string _category;
    std::int32_t _sortPriority = 0;
    Kind _kind = Kind::Value;
    DebugValueType _type = DebugValueType::Bool;
    std::function<DebugValue()> _getter;
    std::function<void(const DebugValue&)> _setter;
    std::function<void()> _callback;
    std::optional<Range> _range;
};

template <typename T>
std::shared_ptr<DebugOption> DebugOption::View(std::string name, std::function<T()> getter,
                                               std::function<void(T)> setter, std::string category,
                                               std::int32_t sortPriority) {
    std::shared_ptr<DebugOption> option(new DebugOption());
    option->_name = std::move(name);
    option->_category = std::move(category);
    option->_sortPriority = sortPriority;
    option->_kind = Kind::Value;
    option->_type = DebugValueTypeOf<T>();
    if (getter) option->_getter = [get = std::move(getter)]() -> DebugValue { return get(); };
    if (setter)
        option->_setter = [set = std::move(setter)](const DebugValue& value) { set(std::get<T>(value)); };
    return option;
}

}  // namespace engine
