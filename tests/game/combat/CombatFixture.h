/*
 * Sets up and takes down the engine, the flow and the scene objects that combat tests run on.
 * Combat code reaches the flow through the process-wide CombatFlow, so the fixture installs its
 * TestFlow there while the engine lives and clears it afterwards. Tests steer the combat code by
 * setting the public fields of TestFlow and TestLevel and by raising their events. MakeScene is a
 * separate call, for tests that need the pool, enemy manager or hit effect.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/log/CapturingLogSink.h"
#include "engine/log/Log.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/HitDamageEffect.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/ICombatLevel.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/PlayerBehaviourBase.h"
#include "kernel/toolkit/SingletonReset.h"
#include "localization/RegisterLocalization.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/game/combat/CombatRegistration.h"

namespace game::test {

// The level being played, as combat sees it: its weapon and its stage-cleared event.
class TestLevel final : public engine::Component, public ICombatLevel {
public:
    // A Ref, so Player() gives null when no weapon was set or when it has been destroyed.
    engine::Ref<PlayerBehaviourBase> Weapon;
    engine::Event<> Cleared;

    PlayerBehaviourBase* Player() const override { return Weapon.Get(); }
    engine::Event<>* StageCleared() override { return &Cleared; }
};

// The game flow as a test drives it: a level only when the test makes one, events raised by
// hand.
class TestFlow final : public ICombatFlow {
public:
    engine::Ref<TestLevel> Level;
    bool IsPaused = false;
    int Position = 0;
    std::string Remote;
    engine::Ref<engine::Transform> Panel;
    // Keeps the last value given to ShowTargetLock, for tests to read.
    bool Locked = false;

    // Handed out by reference, so a test raises the very event that combat code has subscribed to.
    engine::Event<>& LevelLoaded() override { return _loaded; }
    engine::Event<>& LevelCompleted() override { return _completed; }
    bool Paused() const override { return IsPaused; }
    int LastPlayedLevel() const override { return Position; }
    std::string NewTutorials() const override { return Remote; }
    engine::Transform* InGamePanel() const override { return Panel.Get(); }
    void ShowTargetLock(bool locked) override { Locked = locked; }
    // Null until a test makes a level, and null again once that level is destroyed.
    ICombatLevel* CurrentLevel() override { return Level.Get(); }

private:
    engine::Event<> _loaded;
    engine::Event<> _completed;
};

// Listens to a process-wide event for the length of a test.
template <typename... Args>
class Listening {
public:
    Listening(engine::Event<Args...>& event, typename engine::Event<Args...>::Callback callback)
        : _event(event), _subscription(event.Subscribe(std::move(callback))) {}
    // Declare the listener after the variables its callback captures: locals go in reverse order,
    // so the callback is removed while they still exist.
    ~Listening() { _event.Unsubscribe(_subscription); }
    // A copy would remove the same subscription a second time.
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    engine::Event<Args...>& _event;
    engine::Subscription _subscription;
};

// An engine on the virtual clock with the packaged content and the combat components, the
// test flow installed, and the scene's pool, enemy manager and hit effect.
class CombatFixture : public engine::test::EngineFixture {
protected:
    // The engine start is deferred so that the singletons can be reset before it; otherwise state
    // from an earlier test could reach the new engine.
    CombatFixture() : EngineFixture({.Resources = "assets/resources", .Tag = "combat", .Deferred = true}) {
        kernel::ResetSingletons();
        StartEngine();
        auto& registry = Engine->GetRegistry();
        RegisterCombatWithEngine(registry);
        localization::RegisterLocalization(registry);  // the tutorials' hints are localized
        CombatFlow::Set(&Flow);
        // Added last, so messages logged by the steps above are not in Log.
        engine::Log::AddSink(Log);
    }
    // The engine goes while the flow is still installed, because components may call it during
    // teardown. A derived fixture that installs a flow of its own must reset the engine in its own
    // destructor: its members are already gone when this one runs, and the reset here then does
    // nothing.
    ~CombatFixture() override {
        engine::Log::RemoveSink(Log);
        Engine.reset();
        CombatFlow::Set(nullptr);
        kernel::ResetSingletons();
    }

    template <typename T = engine::Template>
    std::shared_ptr<T> Load(const std::string& path) {
        // Throws and never returns null, so callers can dereference the result directly; the
        // exception fails the test and names the path.
        auto loaded = Engine->GetResources().Load<T>(path);
        if (!loaded) throw std::runtime_error("missing resource " + path);
        return loaded;
    }

    // The scene's singletons, as the game scene authors them.
    void MakeScene() {
        engine::GameObject& pool = engine::GameObject::Create("ObjectPool");
        // Kept inactive until the list is set, so the pool does not wake up with an empty one.
        pool.SetActive(false);
        auto& component = pool.AddComponent<ObjectPool>();
        component.SetPool({{Load("Bullets/GunBullet"), 20},
                           {Load("Bullets/MortarShell"), 1},
                           {Load("Bullets/EnemyShell"), 2},
                           {Load("Effects/Explosion"), 5},
                           {Load("Sounds/Hit"), 5}});
        pool.SetActive(true);
        auto& manager = engine::GameObject::Create("EnemyManager").AddComponent<EnemyManager>();
        manager.vehicleSpeeds = {{VehicleType::Plane, 15.0f}, {VehicleType::Helicopter, 8.0f}};
        manager.maxMortarHitsPerSecond = {0.5f, 0.8f};
        manager.maxAircraftHitsPerSecond = {1.5f, 1.0f};
        manager.maxGroundVehicleHitsPerSecond = {1.5f, 1.0f};
        manager.enemyCountRange = {1, 10};
        engine::GameObject::Create("HitDamageEffect").AddComponent<HitDamageEffect>();
    }

    void Feed(const engine::InputEvent& event) { Engine->GetInput().Feed(event); }

    TestFlow Flow;
    std::shared_ptr<engine::CapturingLogSink> Log = std::make_shared<engine::CapturingLogSink>();
};

}  // namespace game::test
