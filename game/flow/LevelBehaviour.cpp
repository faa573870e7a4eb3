#include "game/flow/LevelBehaviour.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Waits.h"
#include "game/combat/EnemyAirVehicleBehaviour.h"
#include "game/combat/EnemyBaseBuildingBehaviour.h"
#include "game/combat/EnemyGroundVehicleBehaviour.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/EnemyVehicleBase.h"
#include "game/combat/ISliderView.h"
#include "game/flow/CrashlyticsUtility.h"
#include "game/flow/EngineExtensions.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameServiceHooks.h"
#include "game/flow/GameUIManager.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/ListExtensions.h"
#include "game/flow/SessionManager.h"
#include "game/flow/ShopManager.h"
#include "game/flow/WeaponManager.h"
#include "game/ui/screens/WeaponItem.h"

namespace game {
namespace {

bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

void SetPaused(bool value) {
    if (auto* game = GameManager::Instance()) game->Paused.SetValue(value);
}

}  // namespace

void LevelBehaviour::Serialize(engine::Fields& fields) {
    fields.Field("TerrainIndex", TerrainIndex);
    fields.Field("_stages", _stages);
    fields.Field("StageIndex", StageIndex);
    fields.Field("_levelView", _levelView);
    fields.Field("_playerHealthView", _playerHealthView);
    fields.Field("_enemyIndicatorTemplate", _enemyIndicatorTemplate);
    fields.Field("_helicopterPaths", _helicopterPaths);
    fields.Field("_airways", _airways);
    fields.Field("_tankPaths", _tankPaths);
    fields.Field("_tankSpawnPoints", _tankSpawnPoints);
    fields.Field("_vehicleDictionary", _vehicleDictionary);
}

LevelStage* LevelBehaviour::Stage() {
    if (StageIndex < 0 || StageIndex >= static_cast<int>(_stages.size())) return nullptr;
    return &_stages[StageIndex];
}

const LevelStage& LevelBehaviour::CurrentStage() const {
    static const LevelStage none;
    if (StageIndex < 0 || StageIndex >= static_cast<int>(_stages.size())) return none;
    return _stages[StageIndex];
}

PlayerBehaviourBase* LevelBehaviour::Player() const {
    return CurrentStage().Player.Get();
}

void LevelBehaviour::OnEnable() {
    InitializeStage();
}

void LevelBehaviour::OnStart() {
    StartRoutine(RecoverPauseRoutine());
}

void LevelBehaviour::OnDisable() {
    if (_stageRunning) DisposeStage(false);
}

engine::Routine LevelBehaviour::RecoverPauseRoutine() {
    co_await engine::SecondsRealtime(PAUSE_RECOVERY_DELAY);
    auto* game = GameManager::Instance();
    auto* ui = GameUIManager::Instance();
    if (!game || !ui || ui->AnyPopupActive() || !game->Paused) co_return;
    EngineExtensions::Log(this, "Recovered pause state for level load");
    game->Paused.SetValue(false);
}

void LevelBehaviour::InitializeStage() {
    if (!Stage()) return;
    _stageRunning = true;
    InitializePlayer();
    const bool nothingToKill = InitializeEnemies();
    if (auto* enemies = EnemyManager::Instance()) {
        const auto buildings =
            std::count_if(Stage()->Enemies.begin(), Stage()->Enemies.end(), [](const auto& enemy) {
                return dynamic_cast<EnemyBaseBuildingBehaviour*>(enemy.Get()) != nullptr;
            });
        enemies->Initialize(static_cast<int>(Stage()->Enemies.size() - buildings));
    }
    _itemSelected = ShopManager::ItemSelected().Subscribe(
        [this](ShopItemCategory category, const std::string& itemId) { OnItemSelected(category, itemId); });
    // No kill will ever come when none of the counted vehicles could be placed.
    if (nothingToKill) CheckStage();
}

void LevelBehaviour::InitializePlayer() {
    LevelStage& stage = *Stage();
    _initializingPlayer = true;
    const WeaponItem* weapon = GetSelectedWeapon();
    _initializingPlayer = false;
    if (!weapon || !weapon->playerBehaviour) {
        engine::Log::Error("LevelBehaviour: there is no weapon to create for stage " +
                           std::to_string(StageIndex));
        stage.Player.Reset();
        return;
    }
    if (const auto* authored = weapon->playerBehaviour->Prototype().GetComponent<PlayerBehaviourBase>()) {
        if (const std::string fault = authored->TemplateFault(); !fault.empty()) {
            engine::Log::Error("LevelBehaviour: the weapon template " + weapon->playerBehaviour->Path() +
                               " is refused: " + fault);
            stage.Player.Reset();
            return;
        }
    }
    const int terrain = engine::Engine::Current().GetLayers().NameToLayer("Terrain");
    engine::RaycastHit hit;
    const bool onTerrain =
        terrain >= 0 && engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 25, 1 << terrain);
    engine::GameObject& copy = onTerrain ? engine::Instantiate(*weapon->playerBehaviour, hit.Point,
                                                               engine::Quaternion::Identity, &GetTransform())
                                         : engine::Instantiate(*weapon->playerBehaviour, &GetTransform());
    auto* player = copy.GetComponent<PlayerBehaviourBase>();
    stage.Player.Reset(player);
    if (!player) {
        engine::Log::Error("LevelBehaviour: the weapon " + weapon->id + " has no player behaviour");
        return;
    }
    _playerDestroyed = player->Destroyed.Subscribe([this] { PlayerOnDestroyed(); });
    const int health = SessionManager::Instance()->GetPlayerHealthForSession(*player);
    const StationaryWeaponSettings* settings =
        WeaponManager::Instance()->GetStationaryWeaponSettings(stage.WeaponType);
    player->Initialize({dynamic_cast<engine::Object*>(_playerHealthView.Get()), health, settings});
}

const WeaponItem* LevelBehaviour::GetSelectedWeapon() {
    const LevelStage& stage = *Stage();
    const auto category = CategoryOf(stage.WeaponType);
    if (!category) return nullptr;
    const auto* settings = WeaponManager::Instance()->GetStationaryWeaponSettings(stage.WeaponType);
    auto* shop = ShopManager::Instance();
    const std::string stored = ShopManager::StoredSelection(*category);
    const ShopItemModel* entry = IsBlank(stored) ? nullptr : shop->Find(stored);
    if (!entry || entry->category != *category) {
        CrashlyticsUtility::SetInvalidWeaponIdRecovered(true);
        const std::string fallback = settings ? settings->defaultWeaponId : std::string();
        shop->UnlockItem(fallback);
        shop->SetSelected(*category, fallback);
    } else {
        CrashlyticsUtility::SetInvalidWeaponIdRecovered(false);
    }
    const std::string id = ShopManager::StoredSelection(*category);
    CrashlyticsUtility::SetLastSpawnedWeaponId(id);
    return dynamic_cast<const WeaponItem*>(InventoryManager::Instance()->GetItemData(id));
}

bool LevelBehaviour::InitializeEnemies() {
    LevelStage& stage = *Stage();
    for (const auto& vehicles : stage.Vehicles) {
        auto templates = std::find_if(_vehicleDictionary.begin(), _vehicleDictionary.end(),
                                      [&](const auto& entry) { return entry.Type == vehicles.Type; });
        if (templates == _vehicleDictionary.end()) continue;
        for (int i = 0; i < vehicles.Count; ++i) {
            auto chosen = ListExtensions::Random(templates->Templates);
            if (!chosen) continue;
            auto* enemy = engine::Instantiate(*chosen, &GetTransform()).GetComponent<EnemyBehaviourBase>();
            if (enemy) stage.Enemies.emplace_back(enemy);
        }
    }
    CurrentEnemyCount =
        static_cast<int>(std::count_if(stage.Enemies.begin(), stage.Enemies.end(),
                                       [](const auto& enemy) { return enemy && !enemy->Persistent; }));
    const int counted = CurrentEnemyCount;
    PlayerBehaviourBase* player = stage.Player.Get();
    for (const auto& enemy : stage.Enemies) {
        if (!enemy) continue;
        enemyDestroyedSubscriptionDisposers.push_back(SubscribeToEnemyDestroyed(*enemy));
        InitializeEnemy(*enemy, player);
    }
    return counted > 0 && CurrentEnemyCount <= 0;
}

void LevelBehaviour::InitializeEnemy(EnemyBehaviourBase& enemy, PlayerBehaviourBase* player) {
    engine::Object* target = player;
    auto* vehicle = dynamic_cast<EnemyVehicleBase*>(&enemy);
    if (!vehicle) {
        enemy.Initialize({target, static_cast<engine::Object*>(static_cast<engine::Component*>(this))});
        return;
    }
    engine::Object* indicator = nullptr;
    if (_enemyIndicatorTemplate)
        indicator =
            &engine::Instantiate(*_enemyIndicatorTemplate, _levelView ? _levelView.Get() : &GetTransform());
    auto* speeds = EnemyManager::Instance();
    switch (vehicle->Type) {
        case VehicleType::Tank:
            vehicle->Initialize({target, indicator, static_cast<engine::Object*>(_tankSpawnPoints.Get()),
                                 static_cast<engine::Object*>(_tankPaths.Get())});
            break;
        case VehicleType::Plane:
            vehicle->Initialize({target, indicator, static_cast<engine::Object*>(_airways.Get()),
                                 speeds ? speeds->GetSpeed(VehicleType::Plane) : 0.0f});
            break;
        case VehicleType::Helicopter:
            vehicle->Initialize({target, indicator, static_cast<engine::Object*>(_helicopterPaths.Get()),
                                 speeds ? speeds->GetSpeed(VehicleType::Helicopter) : 0.0f});
            break;
    }
    if (vehicle->IsInitialized()) return;
    // A vehicle with nowhere to stand or fly could never be destroyed: the stage must still clear.
    engine::Log::Warning("LevelBehaviour: a vehicle of stage " + std::to_string(StageIndex) +
                         " could not be placed and is not counted");
    if (!vehicle->Persistent) --CurrentEnemyCount;
    if (auto* shown = dynamic_cast<engine::GameObject*>(indicator)) engine::Destroy(*shown);
}

std::function<void()> LevelBehaviour::SubscribeToEnemyDestroyed(EnemyBehaviourBase& enemy) {
    engine::Ref<EnemyBehaviourBase> target(enemy);
    // One destruction, one count: the listener removes itself when it is called.
    auto subscription = std::make_shared<engine::Subscription>();
    *subscription = enemy.Destroyed.Subscribe([this, target, subscription] {
        if (!target) return;
        target->Destroyed.Unsubscribe(*subscription);
        OnEnemyDestroyed(*target);
    });
    return [target, subscription] {
        if (target) target->Destroyed.Unsubscribe(*subscription);
    };
}

void LevelBehaviour::OnEnemyDestroyed(EnemyBehaviourBase& enemy) {
    --CurrentEnemyCount;
    auto& session = SessionManager::Instance()->data;
    if (dynamic_cast<EnemyGroundVehicleBehaviour*>(&enemy))
        ++session.groundKills;
    else if (dynamic_cast<EnemyAirVehicleBehaviour*>(&enemy))
        ++session.airKills;
    else if (dynamic_cast<EnemyBaseBuildingBehaviour*>(&enemy))
        ++session.buildingKills;
    // A kill after the defeat must not end the stage that a continue revives.
    if (_defeated) {
        _checkAfterRevive = true;
        return;
    }
    CheckStage();
}

void LevelBehaviour::CheckStage() {
    if (CurrentEnemyCount > 0) return;
    LevelStage& stage = *Stage();
    stage.IsClear = true;
    _stageCleared.Raise();
    if (StageIndex + 1 != static_cast<int>(_stages.size())) {
        SetPaused(true);
        GameUIManager::Instance()->FadeIn(
            {},
            [this] {
                if (GameServiceHooks::Current().IsInterstitialBetweenStages())
                    GameServiceHooks::Current().RequestInterstitial([this] { NextStage(); });
                else
                    NextStage();
            },
            STAGE_FADE, 0);
        return;
    }
    DisposeStage(true);
    PlayerBehaviourBase* player = stage.Player.Get();
    if (player && player->Health < 1) {
        engine::Log::Error("Probably enemy and the player is destroyed each other at the same time");
        return;
    }
    if (player) player->Stop();
    _completed.Raise(true);
}

void LevelBehaviour::NextStage() {
    DisposeStage(false);
    ++StageIndex;
    InitializeStage();
    GameUIManager::Instance()->FadeOut(
        {}, [] { SetPaused(false); }, STAGE_FADE, 0);
}

void LevelBehaviour::PlayerOnDestroyed() {
    LevelStage& stage = *Stage();
    if (stage.Player) stage.Player->Stop();
    _defeated = true;
    _completed.Raise(false);
    for (const auto& enemy : stage.Enemies)
        if (enemy) enemy->Stop();
}

void LevelBehaviour::RevivePlayer(int playerHealth) {
    LevelStage* stage = Stage();
    if (!stage) return;
    _defeated = false;
    if (PlayerBehaviourBase* player = stage->Player.Get()) player->Resume({playerHealth});
    for (const auto& enemy : stage->Enemies)
        if (enemy) enemy->Resume({});
    if (std::exchange(_checkAfterRevive, false)) CheckStage();
}

void LevelBehaviour::OnItemSelected(ShopItemCategory category, const std::string&) {
    if (_initializingPlayer) return;
    PlayerBehaviourBase* player = CurrentStage().Player.Get();
    if (!player || !IsWeaponCategory(category) || CategoryOf(player->Type()) != category) return;
    RefreshPlayer();
}

void LevelBehaviour::RefreshPlayer() {
    LevelStage& stage = *Stage();
    if (PlayerBehaviourBase* old = stage.Player.Get()) {
        old->Destroyed.Unsubscribe(_playerDestroyed);
        old->Stop();
        engine::Destroy(old->GetGameObject());
    }
    InitializePlayer();
    for (const auto& enemy : stage.Enemies)
        if (enemy) enemy->SetTarget(stage.Player.Get());
}

void LevelBehaviour::DisposeStage(bool gameOver) {
    _stageRunning = false;
    ShopManager::ItemSelected().Unsubscribe(_itemSelected);
    _itemSelected = {};
    if (auto* enemies = EnemyManager::Instance()) enemies->Dispose();
    if (LevelStage* stage = Stage(); stage && stage->Player) {
        stage->Player->Destroyed.Unsubscribe(_playerDestroyed);
        if (!gameOver) stage->Player->GetGameObject().SetActive(false);
    }
    for (auto& dispose : enemyDestroyedSubscriptionDisposers) dispose();
    enemyDestroyedSubscriptionDisposers.clear();
}

}  // namespace game
