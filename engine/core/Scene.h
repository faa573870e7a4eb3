#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// A loaded scene: it owns every object in it, roots and children alike.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // A new, active, empty object at this scene's root.
    GameObject& CreateObject(std::string name = "GameObject");
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return _objects.size(); }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

private:
    friend class TreeCopier;
    friend class GameObject;
    friend class Engine;
    friend class SceneManager;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);

    Engine& _engine;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace engine
