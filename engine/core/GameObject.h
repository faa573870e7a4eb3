#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Engine;

// A named object in a scene: a tag, a layer, an active flag, a transform in the scene's
// tree, and the components it owns. Create objects through a Scene (or Create, which uses the
// active scene) and remove them with Destroy; the scene owns them.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new, active, empty object at the root of the active scene.
    static GameObject& Create(std::string name = "GameObject");

    const std::string& Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Wake and enable hooks of the objects this activates run inside this call; disable hooks
    // likewise, and the routines of deactivated components end.
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    Engine& GetEngine() const { return *_engine; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T& added = *component;
        component->_factory = &detail::MakeComponent<T>;
        Attach(std::move(component));
        return added;
    }
    // Adds a component made elsewhere (the registry's factories).
    Component& AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* found = dynamic_cast<T*>(component.get()); found && !component->IsDestroying())
                return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents(found);
        return found;
    }
    // Searches this object and then its descendants, depth first; inactive objects only when
    // asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (auto* child : _transform->Children())
            if (auto* found = child->GetGameObject().template GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // Searches this object and then its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* object = this; object; object = object->ParentObject())
            if (includeInactive || object->_activeInHierarchy)
                if (auto* found = object->GetComponent<T>()) return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Keeps this object (a root object) alive across scene loads.
    void DontDestroyOnLoad();

private:
    friend class TreeCopier;
    friend class Scene;
    friend class Engine;
    friend class Transform;
    friend class Component;

    GameObject(Engine& engine, Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    GameObject* ParentObject() const;
    // Runs wake/enable or disable hooks where the hierarchy's activity changed.
    void RefreshHierarchyActivity();
    void ApplyHierarchyActivity(bool parentActive);
    void WakeAndEnable(Component& component);

    template <typename T>
    void CollectComponents(std::vector<T*>& found) const {
        for (const auto& component : _components)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroying())
                found.push_back(match);
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        CollectComponents(found);
        for (auto* child : _transform->Children())
            child->GetGameObject().template CollectInChildren<T>(found, includeInactive);
    }

    Engine* _engine;
    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

// Destroys a game object (with its children) or a component at the end of the frame, or
// after the given scaled delay. Teardown hooks run then.
void Destroy(Object& object, float delaySeconds = 0.0f);
template <typename T>
void Destroy(const Ref<T>& ref, float delaySeconds = 0.0f) {
    if (auto* object = ref.GetObject()) Destroy(*object, delaySeconds);
}

}  // namespace engine
