#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class Engine;
class GameObject;
class Object;
class Scene;
class Transform;

// Makes objects without running hooks, for code that assembles a whole tree before it wakes:
// template and scene loading, and Instantiate.
class TreeCopier {
public:
    // An object that wakes only when it and its parents become active: a root created with
    // activeSelf false, or a child of such an object.
    static GameObject& CreateDormant(Engine& engine, Scene& scene, std::string name, Transform* parent,
                                     bool activeSelf);

    // A dormant copy of a tree, its root inactive; the caller activates it. Fields are copied
    // through Serialize with references inside the tree re-pointed to the copy.
    static GameObject& CopyDormant(const GameObject& original, Scene& scene);

    // Frees one dormant object that was never woken (a failed build), without hooks.
    static void DiscardDormant(GameObject& object);
};

}  // namespace engine
