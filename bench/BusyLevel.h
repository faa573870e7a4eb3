#pragma once

#include <benchmark/benchmark.h>

// A busy level of the packaged templates, shapes and all: 30 enemies aiming and firing at a
// gun that fires back, 200 projectiles in flight. The combat bench times its logic frame, the
// render bench draws it.
#include <cmath>
#include <memory>
#include <vector>
#include "bench/BenchEngine.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/animation/SplinePath.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/camera/RegisterCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/ui/RegisterUi.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/EnemyVehicleBase.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/combat/MortarBulletBehaviour.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/ObjectPoolExtensions.h"
#include "game/combat/ParticleBulletBehaviour.h"
#include "game/combat/RegisterCombat.h"
#include "kernel/toolkit/SingletonReset.h"

namespace bench {

using engine::Vector3;

constexpr int TANKS = 10;
constexpr int PLANES = 10;
constexpr int HELICOPTERS = 10;
constexpr int BULLETS = 190;
constexpr int SHELLS = 10;

// A busy level: 30 enemies aiming and firing at a gun that fires back, 200 projectiles in
// flight, every enemy smoking.
class BusyLevel {
public:
    BusyLevel()
        : _bench({.Name = "busy-level", .Folders = BenchFolders::Data, .Tweak = [](auto& settings) {
                      settings.ResourcesFolder = std::filesystem::path(GAME_SOURCE_DIR) / "assets/resources";
                  }}) {
        kernel::ResetSingletons();
        auto& registry = _bench.engine->GetRegistry();
        engine::RegisterPhysics(registry);
        engine::RegisterAnimation(registry);
        engine::RegisterAudio(registry);
        engine::RegisterCamera(registry);
        engine::render::RegisterRender(registry);
        engine::ui::RegisterUi(registry);
        game::RegisterCombat(registry);
        auto& resources = _bench.engine->GetResources();
        auto load = [&](const char* path) { return resources.Load<engine::Template>(path); };

        engine::GameObject& poolObject = engine::GameObject::Create("ObjectPool");
        poolObject.SetActive(false);
        poolObject.AddComponent<game::ObjectPool>().SetPool({{load("Bullets/GunBullet"), BULLETS},
                                                             {load("Bullets/MortarShell"), SHELLS},
                                                             {load("Effects/Explosion"), 20}});
        poolObject.SetActive(true);
        auto& manager = engine::GameObject::Create("EnemyManager").AddComponent<game::EnemyManager>();
        manager.maxAircraftHitsPerSecond = {1, 1};
        manager.maxGroundVehicleHitsPerSecond = {1, 1};
        manager.enemyCountRange = {1, 30};
        engine::Instantiate(*load("Terrains/Terrain0"));
        Frame();

        engine::GameObject& weapon = engine::Instantiate(*load("Weapons/AntiTank"));
        auto& gun = *weapon.GetComponent<game::MachineGunPlayerBehaviour>();
        const game::StationaryWeaponSettings* settings = &_settings;
        gun.Initialize({game::CombatArgument{}, 100000, settings});
        gun.SetShouldFire(true);

        engine::GameObject& airways = engine::GameObject::Create("Airways");
        engine::GameObject& paths = engine::GameObject::Create("Paths");
        paths.GetTransform().SetParent(&airways.GetTransform());
        for (int i = 0; i < PLANES + HELICOPTERS; ++i) {
            engine::GameObject& path = engine::GameObject::Create("Path");
            path.GetTransform().SetParent(&paths.GetTransform());
            auto& spline = path.AddComponent<engine::SplinePath>();
            spline.Closed = true;
            const float r = 80.0f + 5.0f * static_cast<float>(i);
            spline.ControlPoints = {{-r, 40, 200}, {0, 40, 200 + r}, {r, 40, 200}, {0, 40, 200 - r}};
        }
        auto indicator = load("UI/TargetIndicator");
        auto add = [&](const char* path, game::CombatArguments extra) {
            engine::GameObject& enemy = engine::Instantiate(*load(path));
            auto* vehicle = enemy.GetComponent<game::EnemyVehicleBase>();
            game::CombatArguments arguments{static_cast<engine::Object*>(&weapon),
                                            static_cast<engine::Object*>(&engine::Instantiate(*indicator))};
            arguments.insert(arguments.end(), extra.begin(), extra.end());
            vehicle->Initialize(arguments);
            vehicle->GetHit(vehicle->InitialHealth / 2, std::nullopt, std::nullopt);  // smoking
            _enemies.push_back(vehicle);
            return &enemy;
        };
        for (int i = 0; i < TANKS; ++i)
            add("Enemies/Tank", {})->GetTransform().SetPosition(Vector3(-90.0f + 20.0f * i, 0, 150));
        for (int i = 0; i < PLANES; ++i) add("Enemies/Plane", {static_cast<engine::Object*>(&paths), 15.0f});
        for (int i = 0; i < HELICOPTERS; ++i)
            add("Enemies/Helicopter", {static_cast<engine::Object*>(&paths), 8.0f});
        manager.Initialize(TANKS + PLANES + HELICOPTERS);

        _bulletTemplate = load("Bullets/GunBullet");
        _shellTemplate = load("Bullets/MortarShell");
        engine::GameObject& arc = engine::GameObject::Create("Arc");
        _arc = &arc.AddComponent<engine::SplinePath>();
        _arc->ControlPoints = {{0, 2, 0}, {0, 400, 3000}, {0, 0, 6000}};
        Refill();
    }

    // Keeps the projectiles in the air at their count, fired up and away from everything.
    void Refill() {
        int bullets = 0;
        for (auto it = _bullets.begin(); it != _bullets.end();)
            if ((*it)->GetGameObject().ActiveSelf())
                ++it, ++bullets;
            else
                it = _bullets.erase(it);
        for (; bullets < BULLETS; ++bullets) {
            auto* bullet = game::ObjectPoolExtensions::Spawn<game::ParticleBulletBehaviour>(
                *_bulletTemplate, Vector3(static_cast<float>(bullets % 20) - 10, 5, -20),
                engine::Quaternion::Identity);
            bullet->Initialize({300.0f, Vector3(0.1f * static_cast<float>(bullets % 7), 1, -1).Normalized()});
            _bullets.push_back(bullet);
        }
        int shells = 0;
        for (auto it = _shells.begin(); it != _shells.end();)
            if ((*it)->GetGameObject().ActiveSelf() && !(*it)->IsExploded())
                ++it, ++shells;
            else
                it = _shells.erase(it);
        for (; shells < SHELLS; ++shells) {
            auto* shell = game::ObjectPoolExtensions::Spawn<game::MortarBulletBehaviour>(*_shellTemplate);
            shell->Initialize({static_cast<engine::Object*>(_arc), 100.0f});
            _shells.push_back(shell);
        }
    }

    void Frame() { _bench.Frame(); }
    // Fifty frames, so every enemy is on its way and the pool has its copies out.
    void Settle() {
        for (int i = 0; i < 50; ++i) Frame();
    }
    // Refill, outside the timing.
    void RefillUntimed(benchmark::State& state) {
        state.PauseTiming();
        Refill();
        state.ResumeTiming();
    }
    engine::Engine& Engine() { return *_bench.engine; }

private:
    BenchEngine _bench;
    game::StationaryWeaponSettings _settings;
    std::shared_ptr<engine::Template> _bulletTemplate, _shellTemplate;
    engine::SplinePath* _arc = nullptr;
    std::vector<game::EnemyVehicleBase*> _enemies;
    std::vector<game::ParticleBulletBehaviour*> _bullets;
    std::vector<game::MortarBulletBehaviour*> _shells;
};

}  // namespace bench
