#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::test {

// Notes every contact hook it receives as "<kind> <other object's name>".
class ContactRecorder : public Component {
public:
    std::vector<std::string> Events;
    Collision Last;

protected:
    void OnCollisionEnter(const Collision& collision) override {
        Events.push_back("collision " + collision.Collider->GetGameObject().Name());
        Last = collision;
    }
    void OnTriggerEnter(Collider& other) override {
        Events.push_back("trigger " + other.GetGameObject().Name());
    }
};

// An engine on a virtual clock whose frames each run exactly one fixed step of 0.02 s.
class PhysicsFixture : public EngineFixture {
public:
    enum class Kind { Static, Kinematic, Dynamic };

protected:
    PhysicsFixture()
        : EngineFixture({.Resources = "tests/engine/physics/data/resources", .Tag = "engine-physics"}) {}

    PhysicsWorld& World() { return Engine->System<PhysicsWorld>(); }

    GameObject& Object(const std::string& name, Vector3 position, int layer = 0) {
        GameObject& object = GameObject::Create(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        return object;
    }

    // A unit box (or a box of `size`) of the given kind; gravity off unless asked.
    GameObject& Box(const std::string& name, Vector3 position, Kind kind, bool trigger = false,
                    Vector3 size = Vector3::One, bool gravity = false) {
        GameObject& object = Object(name, position);
        if (kind != Kind::Static) {
            auto& body = object.AddComponent<Rigidbody>();
            body.SetKinematic(kind == Kind::Kinematic);
            body.SetUseGravity(gravity);
        }
        auto& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return object;
    }

    ContactRecorder& Record(GameObject& object) { return object.AddComponent<ContactRecorder>(); }
};

}  // namespace engine::test
