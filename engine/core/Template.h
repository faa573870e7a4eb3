#pragma once

#include <memory>
#include <string>

#include "engine/core/Resource.h"
#include "engine/core/Resources.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// An object tree read from a JSON resource, ready to be copied into a scene. It keeps an
// inactive prototype of the tree, which Instantiate copies.
//
//   {"name": "Tank", "tag": "Enemy", "layer": 8, "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "TankBehaviour", "fields": {"Speed": 4, "Turret": {"ref": "Body/Turret"},
//                                                         "Shell": {"asset": "Bullets/Shell"}}}],
//    "children": [{"name": "Body", "children": [{"name": "Turret"}]}]}
//
// References name objects by their path of names from the tree's root ("" is the root). A node
// {"name": "Lead", "active": true, "template": "Templates/Tank"} stands for a copy of that
// template's tree (scene files take them too): its own references stay inside the copy, and
// the rest of the file reaches into it by path ("Lead/Body"). It needs its name; its "active"
// decides, true by default.
class Template final : public Resource {
public:
    ~Template() override;
    GameObject& Prototype() const { return *_prototype; }

    // The active flag the file gives the root; copies take it.
    bool AuthoredActive() const { return _active; }

private:
    friend class Resources;
    GameObject* _prototype = nullptr;
    bool _active = true;
    std::weak_ptr<Scene> _scene;
};

// A deep copy of an object tree (components with their authored fields; references into the
// tree re-pointed to the copy), at the root of the active scene or under a parent. The copy
// keeps the original's active flag; its wake and enable hooks run inside this call.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
GameObject& Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace engine
