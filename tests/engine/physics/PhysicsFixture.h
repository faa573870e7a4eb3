#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/VirtualClock.h"
#include "engine/time/VirtualWallClock.h"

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
class PhysicsFixture : public ::testing::Test {
public:
    enum class Kind { Static, Kinematic, Dynamic };

protected:
    PhysicsFixture() {
        _dataFolder = std::filesystem::temp_directory_path() /
                      ("engine-physics-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(_dataFolder);
        EngineSettings settings;
        settings.FrameClock = &Clock;
        settings.DeviceClock = &WallClock;
        settings.ResourcesFolder =
            std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/physics/data/resources";
        settings.DataFolder = _dataFolder;
        Engine = std::make_unique<engine::Engine>(std::move(settings));
    }
    ~PhysicsFixture() override {
        Engine.reset();
        std::filesystem::remove_all(_dataFolder);
    }

    PhysicsWorld& World() { return Engine->System<PhysicsWorld>(); }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Clock.Advance(0.02);
            Engine->RunFrame();
        }
    }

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

    VirtualClock Clock;
    VirtualWallClock WallClock;
    std::unique_ptr<engine::Engine> Engine;

private:
    static inline int counter = 0;
    std::filesystem::path _dataFolder;
};

}  // namespace engine::test
