#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resource.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Resources;
// Loads a resource of type T for an asset field; defined in Resources.h, which any code that
// serializes resource fields includes through the resource's own header.
template <typename T>
std::shared_ptr<Resource> LoadResourceForField(Resources& resources, const std::string& path);

// The visitor a component or asset lists its authored fields to, once, in Serialize:
//
//     void Serialize(Fields& fields) override {
//         fields.Field("Speed", Speed);
//         fields.Field("Target", _target);   // Ref<Transform>
//         fields.Field("Bullet", _bullet);   // std::shared_ptr<Template>
//     }
//
// The same list serves loading from JSON and copying in Instantiate. Supported: bool, int,
// float, double, std::string, enums, the math types, Ref<T>, std::shared_ptr<T> of a
// resource type, std::vector of any of these, and plain structs with their own Serialize.
class Fields {
public:
    virtual ~Fields() = default;

    template <typename T>
    void Field(std::string_view name, T& value);

    // A reference to an engine object: read what it points at, point it elsewhere.
    struct RefSlot {
        std::function<Object*()> Get;
        std::function<void(Object*)> Set;
    };
    // A resource referenced by path.
    struct AssetSlot {
        std::function<std::shared_ptr<Resource>()> Get;
        std::function<void(std::shared_ptr<Resource>)> Set;
        std::function<std::shared_ptr<Resource>(Resources&, const std::string& path)> Load;
    };
    struct ListSlot {
        std::function<std::size_t()> Size;
        std::function<void(std::size_t)> Resize;
        std::function<void(Fields&, std::size_t index)> VisitElement;
    };
    // A plain struct with its own Serialize.
    struct NestedSlot {
        std::function<void(Fields&)> Visit;
    };
    using Slot = std::variant<bool*, int*, float*, double*, std::string*, Vector2*, Vector3*, Quaternion*,
                              Color*, RefSlot, AssetSlot, ListSlot, NestedSlot>;

    virtual void Visit(std::string_view name, const Slot& slot) = 0;

private:
    template <typename T>
    Slot MakeSlot(T& value);
};

namespace detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <typename T>
concept HasSerialize = requires(T& value, Fields& fields) {
    value.Serialize(fields);
};

// Points a Ref<T> at an object, taking the matching component when T is not a game object.
template <typename T>
void AssignRef(Ref<T>& ref, Object* object) {
    if (!object) return ref.Reset();
    if (auto* direct = dynamic_cast<T*>(object)) return ref.Reset(direct);
    GameObject* owner = dynamic_cast<GameObject*>(object);
    if (!owner)
        if (auto* component = dynamic_cast<Component*>(object)) owner = &component->GetGameObject();
    if constexpr (!std::is_same_v<T, GameObject>) {
        if (owner) return ref.Reset(owner->GetComponent<T>());
    }
    ref.Reset();
}
}  // namespace detail

template <typename T>
void Fields::Field(std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        int number = static_cast<int>(value);
        Visit(name, &number);
        value = static_cast<T>(number);
    } else {
        Visit(name, MakeSlot(value));
    }
}

template <typename T>
Fields::Slot Fields::MakeSlot(T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double> || std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> ||
                  std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>) {
        return &value;
    } else if constexpr (detail::IsRef<T>::value) {
        return RefSlot{[&value] { return value.GetObject(); },
                       [&value](Object* object) { detail::AssignRef(value, object); }};
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        using Target = typename detail::IsSharedPtr<T>::Target;
        static_assert(std::is_base_of_v<Resource, Target>, "shared_ptr fields must hold resources");
        return AssetSlot{[&value] { return std::static_pointer_cast<Resource>(value); },
                         [&value](std::shared_ptr<Resource> resource) {
                             value = std::dynamic_pointer_cast<Target>(std::move(resource));
                         },
                         [](Resources& resources, const std::string& path) -> std::shared_ptr<Resource> {
                             return LoadResourceForField<Target>(resources, path);
                         }};
    } else if constexpr (detail::IsVector<T>::value) {
        return ListSlot{[&value] { return value.size(); }, [&value](std::size_t size) { value.resize(size); },
                        [&value](Fields& fields, std::size_t index) { fields.Field("", value[index]); }};
    } else if constexpr (detail::HasSerialize<T>) {
        return NestedSlot{[&value](Fields& fields) { value.Serialize(fields); }};
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be serialized");
    }
}

}  // namespace engine
