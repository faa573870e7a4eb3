/*
 * Creates, copies and frees objects that have not woken, editing their fields and tree links
 * directly. CopyDormant works in two passes: the first creates every object and component and maps
 * originals to copies, the second moves field values across. For each pair, CaptureFields flattens
 * the original's fields into a list and ApplyFields plays that list back into the copy. Both are
 * driven by the component's own Serialize, so it must visit the same fields in the same order on
 * both sides.
 */
#include "engine/core/internal/TreeCopier.h"

#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"

namespace engine {
namespace {

using Captured = std::variant<bool, int, float, double, std::string, Vector2, Vector3, Quaternion, Color,
                              Object*, std::shared_ptr<Resource>, std::size_t>;

// Records a component's field values in visiting order.
class CaptureFields final : public Fields {
public:
    explicit CaptureFields(std::vector<Captured>& values) : _values(values) {}
    void Visit(std::string_view, const Slot& slot) override {
        std::visit(
            [&](auto&& target) {
                using T = std::decay_t<decltype(target)>;
                if constexpr (std::is_pointer_v<T>) {
                    // The plain slots are pointers to the field itself, so the value is copied out
                    // and its type picks the variant's alternative.
                    _values.emplace_back(*target);
                } else if constexpr (std::is_same_v<T, RefSlot>) {
                    _values.emplace_back(target.Get());
                } else if constexpr (std::is_same_v<T, AssetSlot>) {
                    _values.emplace_back(target.Get());
                } else if constexpr (std::is_same_v<T, ListSlot>) {
                    const std::size_t size = target.Size();
                    // The length goes in front of the elements so that the copy can be sized
                    // before reading them: a list of the ints 4 and 5 is recorded as 2, 4, 5.
                    _values.emplace_back(size);
                    for (std::size_t i = 0; i < size; ++i) target.VisitElement(*this, i);
                } else if constexpr (std::is_same_v<T, NestedSlot>) {
                    target.Visit(*this);
                }
            },
            slot);
    }

private:
    std::vector<Captured>& _values;
};

// Writes recorded values into a component of the same type, re-pointing references to
// objects of the original tree at their copies.
class ApplyFields final : public Fields {
public:
    // Holds both arguments by reference; they must outlive this visitor and stay unchanged while
    // it runs.
    ApplyFields(const std::vector<Captured>& values, const std::unordered_map<const Object*, Object*>& copies)
        : _values(values), _copies(copies) {}
    void Visit(std::string_view, const Slot& slot) override {
        std::visit(
            [&](auto&& target) {
                using T = std::decay_t<decltype(target)>;
                if constexpr (std::is_pointer_v<T>) {
                    *target = std::get<std::remove_pointer_t<T>>(_values[_next++]);
                } else if constexpr (std::is_same_v<T, RefSlot>) {
                    Object* object = std::get<Object*>(_values[_next++]);
                    auto it = _copies.find(object);
                    // An object outside the copied tree is not in the map, so the copy shares the
                    // reference with the original; null passes through the same way.
                    target.Set(it == _copies.end() ? object : it->second);
                } else if constexpr (std::is_same_v<T, AssetSlot>) {
                    target.Set(std::get<std::shared_ptr<Resource>>(_values[_next++]));
                } else if constexpr (std::is_same_v<T, ListSlot>) {
                    const std::size_t size = std::get<std::size_t>(_values[_next++]);
                    target.Resize(size);
                    for (std::size_t i = 0; i < size; ++i) target.VisitElement(*this, i);
                } else if constexpr (std::is_same_v<T, NestedSlot>) {
                    target.Visit(*this);
                }
            },
            slot);
    }

private:
    const std::vector<Captured>& _values;
    const std::unordered_map<const Object*, Object*>& _copies;
    // Position of the next unread value. It runs on through lists and nested slots, and starts at
    // 0 again because each component gets a new visitor.
    std::size_t _next = 0;
};

struct ComponentPair {
    const Component* Original;
    Component* Copy;
};

}  // namespace

GameObject& TreeCopier::CreateDormant(Engine& engine, Scene& scene, std::string name, Transform* parent,
                                      bool activeSelf) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(engine, scene, std::move(name)));
    // Taken before ownership moves to the scene; the object itself stays where it is on the heap,
    // so the reference remains valid.
    GameObject& object = *owned;
    object._activeSelf = activeSelf;
    scene.Adopt(std::move(owned));
    if (parent) {
        object._transform->_parent = parent;
        // Links both directions by hand instead of through SetParent, and appends, so creation
        // order becomes sibling order.
        parent->_children.push_back(object._transform);
    }
    return object;
}

void TreeCopier::DiscardDormant(GameObject& object) {
    Transform& transform = object.GetTransform();
    // Unlinks both ways before the release, so neither the parent nor any remaining child keeps a
    // pointer to the freed transform. The children themselves are not freed.
    if (Transform* parent = transform._parent) std::erase(parent->_children, &transform);
    for (Transform* child : transform._children) child->_parent = nullptr;
    object.GetScene().Release(object);
}

// Walks the tree with an explicit stack, so a deep hierarchy does not use up the call stack. The
// original is left as it was, and the returned root is inactive.
GameObject& TreeCopier::CopyDormant(const GameObject& original, Scene& scene) {
    Engine& engine = original.GetEngine();
    std::unordered_map<const Object*, Object*> copies;
    std::vector<ComponentPair> pairs;

    struct Step {
        const GameObject* Original;
        Transform* Parent;
    };
    std::vector<Step> stack{{&original, nullptr}};
    GameObject* root = nullptr;
    while (!stack.empty()) {
        const Step step = stack.back();
        stack.pop_back();
        const GameObject& source = *step.Original;
        // Only the first step has no parent, so this singles out the root, which gets the
        // "(Clone)" suffix and is forced inactive; descendants keep their own name and flag.
        const bool isRoot = step.Parent == nullptr;
        GameObject& copy = CreateDormant(engine, scene, isRoot ? source.Name() + "(Clone)" : source.Name(),
                                         step.Parent, isRoot ? false : source.ActiveSelf());
        if (isRoot) root = &copy;
        copy._tag = source._tag;
        copy._layer = source._layer;
        const Transform& from = source.GetTransform();
        copy._transform->_localPosition = from._localPosition;
        copy._transform->_localRotation = from._localRotation;
        copy._transform->_localScale = from._localScale;
        copies.emplace(&source, &copy);
        // The transform is mapped as well as the object, since a field may refer to either.
        copies.emplace(&from, copy._transform);

        for (const auto& component : source.Components()) {
            // The copy already has its own transform, whose values were set above. A component
            // being destroyed is left out, along with its entry in the map.
            if (component.get() == source._transform || component->IsDestroying()) continue;
            if (!component->_factory) {
                Log::Error("Cannot copy component " + SimpleTypeName(typeid(*component)) +
                               ": it has no default constructor.",
                           source.Context());
                continue;
            }
            auto made = component->_factory();
            // Passing the factory on lets the copy be copied in its turn. The enabled flag is
            // written straight to the field before attaching, not through SetEnabled.
            made->_factory = component->_factory;
            made->_enabled = component->_enabled;
            Component& attached = copy.AddComponent(std::move(made));
            copies.emplace(component.get(), &attached);
            pairs.push_back({component.get(), &attached});
        }
        // Keep the children's order: the stack takes them last first.
        const auto& children = from.Children();
        // With children A, B, C the pushes are C, B, A, so A is popped and appended to the new
        // parent first.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (!(*it)->GetGameObject().IsDestroying())
                stack.push_back({&(*it)->GetGameObject(), copy._transform});
    }

    std::vector<Captured> values;
    // Starts once the map is complete, so a reference to a component copied later in the walk is
    // re-pointed too.
    for (const auto& [source, copy] : pairs) {
        values.clear();
        CaptureFields capture(values);
        // Serialize is not const because it also serves for writing; CaptureFields just reads
        // through the slots, which is what makes the cast acceptable here.
        const_cast<Component*>(source)->Serialize(capture);
        ApplyFields apply(values, copies);
        copy->Serialize(apply);
    }
    return *root;
}

}  // namespace engine
