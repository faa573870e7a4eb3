#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : _engine(engine), _name(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(_engine, *this, std::move(name)));
    GameObject& created = *object;
    _objects.push_back(std::move(object));
    created.RefreshHierarchyActivity();
    return created;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects)
        if (!object->GetTransform().Parent() && !object->IsDestroying()) roots.push_back(object.get());
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_scene = this;
    _objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(_objects.begin(), _objects.end(),
                           [&](const auto& owned) { return owned.get() == &object; });
    if (it == _objects.end()) return nullptr;
    auto released = std::move(*it);
    _objects.erase(it);
    return released;
}

}  // namespace engine
