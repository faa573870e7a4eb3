#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/internal/TreeCopier.h"

namespace engine {

Template::~Template() {
    // The prototype scene goes with the engine; once it is gone, so are the prototypes.
    if (_scene.expired() || !_prototype) return;
    std::vector<GameObject*> subtree{_prototype};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->GetTransform().Children())
            subtree.push_back(&child->GetGameObject());
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) TreeCopier::DiscardDormant(**it);
}

namespace {

GameObject& Place(const GameObject& original, bool active, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    Engine& engine = original.GetEngine();
    Scene& scene = parent ? parent->GetGameObject().GetScene() : engine.Scenes().ActiveScene();
    GameObject& copy = TreeCopier::CopyDormant(original, scene);
    if (parent) copy.GetTransform().SetParent(parent, false);
    if (position) copy.GetTransform().SetPosition(*position);
    if (rotation) copy.GetTransform().SetRotation(*rotation);
    copy.SetActive(active);
    return copy;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    return Place(original, original.ActiveSelf(), parent, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    return Place(original, original.ActiveSelf(), parent, &position, &rotation);
}

GameObject& Instantiate(const Template& original, Transform* parent) {
    return Place(original.Prototype(), original.AuthoredActive(), parent, nullptr, nullptr);
}

GameObject& Instantiate(const Template& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return Place(original.Prototype(), original.AuthoredActive(), parent, &position, &rotation);
}

}  // namespace engine
