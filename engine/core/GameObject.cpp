/*
 * Turns changes in an object's own flag and its parent's state into wake, enable and disable hooks
 * for its components, then for its descendants. SetActive feeds RefreshHierarchyActivity, which
 * starts a recursive walk at this object, and Attach joins the same path through WakeAndEnable.
 * Hooks run synchronously inside these calls and can re-enter them, so state is stored before a
 * hook runs and read again afterwards.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : _engine(&engine), _scene(&scene), _name(std::move(name)) {
    // The transform bypasses Attach, so no hook runs during construction; it wakes with the other
    // components once the object first becomes active.
    auto transform = std::unique_ptr<Transform>(new Transform());
    _transform = transform.get();
    transform->_gameObject = this;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    return Engine::Current().Scenes().ActiveScene().CreateObject(std::move(name));
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    _layer = layer;
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = _transform->Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshHierarchyActivity();
}

void GameObject::RefreshHierarchyActivity() {
    GameObject* parent = ParentObject();
    // A root has no parent to hold it back, so its own flag alone decides.
    ApplyHierarchyActivity(parent ? parent->_activeInHierarchy : true);
}

void GameObject::ApplyHierarchyActivity(bool parentActive) {
    if (IsDestroying()) return;
    const bool active = parentActive && _activeSelf;
    // Descendants depend on this result, so an unchanged one ends the walk here: under an inactive
    // parent, SetActive(true) stores the flag but runs no hooks.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;

    // Hooks may add components or children, or change activity again: walk a snapshot and
    // re-check the state before each step.
    std::vector<Component*> components;
    components.reserve(_components.size());
    for (auto& component : _components) components.push_back(component.get());
    for (Component* component : components) {
        // If a wake hook calls SetActive(false), the nested call has already walked the object,
        // and continuing would enable components on an inactive one.
        if (_activeInHierarchy != active) return;
        if (active) {
            WakeAndEnable(*component);
        } else {
            if (component->_enableRan) _engine->DisableComponent(*component);
            // Routines end even for a component whose enable hook never ran.
            _engine->Routines().StopAll(component);
        }
    }

    std::vector<Transform*> children = _transform->Children();
    for (Transform* child : children) {
        if (_activeInHierarchy != active) return;
        // A hook may have moved the child to another parent, whose state now governs it.
        if (child->Parent() == _transform) child->GetGameObject().ApplyHierarchyActivity(active);
    }
}

void GameObject::WakeAndEnable(Component& component) {
    if (component.IsDestroying()) return;
    if (!component._awoken) {
        // Set before the hook, so re-entry cannot wake the component twice.
        component._awoken = true;
        _engine->CallHook(component, [](Component& c) { c.OnWake(); });
    }
    // OnWake may have deactivated the object, or disabled or destroyed the component.
    if (_activeInHierarchy && component._enabled && !component._enableRan && !component.IsDestroying())
        _engine->EnableComponent(component);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added._gameObject = this;
    _components.push_back(std::move(component));
    if (_activeInHierarchy) WakeAndEnable(added);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    Attach(std::move(component));
    return added;
}

void GameObject::DontDestroyOnLoad() {
    Transform& root = _transform->Root();
    GameObject& rootObject = root.GetGameObject();
    Scene& persistent = _engine->Scenes().PersistentScene();
    if (&rootObject != this)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping its root instead.", Context());
    _engine->MoveToScene(rootObject, persistent);
}

void Destroy(Object& object, float delaySeconds) {
    Engine::Current().Destroy(object, delaySeconds);
}

}  // namespace engine
