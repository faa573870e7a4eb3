/*
 * Turns JSON values into typed field values for a component that offers its fields through slots.
 * Visit looks a name up in the object that _current points at, and Read picks a branch by the
 * slot's type, checks the JSON shape and then either writes the value or calls Complain. Lists and
 * nested objects recurse: Read moves _current to the inner value, lets the slot visit this same
 * reader again, and puts the old position back afterwards. References and assets go through the
 * resolver and the resource store that were given at construction.
 */
#include "engine/core/internal/JsonFields.h"

#include "engine/core/Resources.h"

namespace engine::internal {
namespace {

// The size must match exactly, which lets callers tell a three-number form from a four-number one.
// On failure out may be partly written: [1, 2, "x"] stores 1 and 2 before returning false, so
// callers read their buffer only after a success.
bool ReadFloats(const nlohmann::json& value, float* out, std::size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

}  // namespace

// Keeps a pointer to the JSON and a reference to the resources, so both must outlive this reader.
// The resolver may be empty when no object references are expected.
JsonFields::JsonFields(const nlohmann::json& object, Resources& resources, ResolvePath resolve,
                       std::string source)
    : _current(&object), _resources(resources), _resolve(std::move(resolve)), _source(std::move(source)) {}

void JsonFields::Visit(std::string_view name, const Slot& slot) {
    if (name.empty()) return Read(*_current, name, slot);  // a list element: the value itself
    // A named field cannot be looked up in a non-object, so the target is left alone without a
    // warning, as it is for a missing name.
    if (!_current->is_object()) return;
    auto it = _current->find(name);
    if (it == _current->end()) return;
    Read(*it, name, slot);
}

void JsonFields::Complain(std::string_view name, std::string_view expected) {
    Log::Warning(_source + ": field \"" + std::string(name) + "\" should be " + std::string(expected) +
                 "; keeping its default.");
}

// Each slot alternative has its own branch, and a target is written after its check has passed. A
// new slot type needs a branch here, or its fields are silently left unread.
void JsonFields::Read(const nlohmann::json& value, std::string_view name, const Slot& slot) {
    std::visit(
        [&](auto&& target) {
            using T = std::decay_t<decltype(target)>;
            if constexpr (std::is_same_v<T, bool*>) {
                if (value.is_boolean())
                    *target = value.get<bool>();
                else
                    Complain(name, "true or false");
            } else if constexpr (std::is_same_v<T, int*>) {
                // Strict on purpose of type: 2 is accepted, while 2.0 is parsed as a
                // floating-point number and gets the warning.
                if (value.is_number_integer())
                    *target = value.get<int>();
                else
                    Complain(name, "a whole number");
            } else if constexpr (std::is_same_v<T, float*> || std::is_same_v<T, double*>) {
                if (value.is_number())
                    *target = value.get<std::remove_pointer_t<T>>();
                else
                    Complain(name, "a number");
            } else if constexpr (std::is_same_v<T, std::string*>) {
                if (value.is_string())
                    *target = value.get<std::string>();
                else
                    Complain(name, "a text");
            } else if constexpr (std::is_same_v<T, Vector2*>) {
                float v[2];
                if (ReadFloats(value, v, 2))
                    *target = Vector2(v[0], v[1]);
                else
                    Complain(name, "[x, y]");
            } else if constexpr (std::is_same_v<T, Vector3*>) {
                float v[3];
                if (ReadFloats(value, v, 3))
                    *target = Vector3(v[0], v[1], v[2]);
                else
                    Complain(name, "[x, y, z]");
            } else if constexpr (std::is_same_v<T, Quaternion*>) {
                float v[4];
                // The length decides the meaning: three numbers are Euler angles, four are the
                // quaternion's components as they stand.
                if (ReadFloats(value, v, 3))
                    *target = Quaternion::Euler(v[0], v[1], v[2]);
                else if (ReadFloats(value, v, 4))
                    *target = Quaternion(v[0], v[1], v[2], v[3]);
                else
                    Complain(name, "Euler angles [x, y, z] or [x, y, z, w]");
            } else if constexpr (std::is_same_v<T, Color*>) {
                // Alpha starts at 1 so that [r, g, b] gives an opaque colour. The four-number
                // attempt rejects a three-element array by its size before writing anything, so
                // that 1 survives into the second attempt.
                float v[4] = {0, 0, 0, 1};
                Color parsed;
                if (ReadFloats(value, v, 4) || ReadFloats(value, v, 3))
                    *target = Color(v[0], v[1], v[2], v[3]);
                else if (value.is_string() &&
                         ColorUtility::TryParseHtmlString(value.get<std::string>(), parsed))
                    *target = parsed;
                else
                    Complain(name, "[r, g, b, a] or \"#RRGGBB\"");
            } else if constexpr (std::is_same_v<T, RefSlot>) {
                // An explicit null clears the reference, unlike a missing field, which keeps the
                // default.
                if (value.is_null()) return target.Set(nullptr);
                if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string())
                    return Complain(name, "{\"ref\": \"path\"} or null");
                const std::string path = value["ref"].get<std::string>();
                // With an empty resolver the path counts as not found, so the field gets a warning
                // instead of a call through an empty function.
                Object* object = _resolve ? _resolve(path) : nullptr;
                if (!object) return Complain(name, "a reference to an existing object (no \"" + path + "\")");
                target.Set(object);
            } else if constexpr (std::is_same_v<T, AssetSlot>) {
                if (value.is_null()) return target.Set(nullptr);
                if (!value.is_object() || !value.contains("asset") || !value["asset"].is_string())
                    return Complain(name, "{\"asset\": \"path\"} or null");
                const std::string path = value["asset"].get<std::string>();
                auto resource = target.Load(_resources, path);
                // A failed load leaves the previous asset in place, because Set is reached only
                // with a resource in hand.
                if (!resource) return Complain(name, "a loadable resource (no \"" + path + "\")");
                target.Set(std::move(resource));
            } else if constexpr (std::is_same_v<T, ListSlot>) {
                if (!value.is_array()) return Complain(name, "a list");
                // The list takes the JSON's length before its elements are visited, so each index
                // has a place to be read into.
                target.Resize(value.size());
                const nlohmann::json* saved = _current;
                for (std::size_t i = 0; i < value.size(); ++i) {
                    // The element becomes the current value, so a visit with an empty name reads
                    // it directly, and a visit with a field name looks inside it. The list itself
                    // stays reachable through value, which does not move with _current.
                    _current = &value[i];
                    target.VisitElement(*this, i);
                }
                // Without this, fields visited after the list would be looked up in its last
                // element.
                _current = saved;
            } else if constexpr (std::is_same_v<T, NestedSlot>) {
                if (!value.is_object()) return Complain(name, "an object");
                const nlohmann::json* saved = _current;
                _current = &value;
                target.Visit(*this);
                _current = saved;
            }
        },
        slot);
}

}  // namespace engine::internal
