#pragma once

#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/flow/LevelBehaviourBase.h"
#include "game/flow/LevelStage.h"
#include "game/flow/WeaponCategories.h"
#include "kernel/toolkit/GameEvent.h"
#include "kernel/toolkit/Subscription.h"

namespace game {

class ISliderView;
class WeaponItem;

// A standard level: built from "Levels/Level{n}" on the terrain "Terrains/Terrain{TerrainIndex}".
// Its stages are played one after another; each creates the player's selected weapon of its
// type and counts its destroyed enemies, and the level ends won when the last stage clears or
// lost when the player's weapon is destroyed.
class LevelBehaviour : public LevelBehaviourBase {
public:
    static constexpr float STAGE_FADE = 0.5f;
    static constexpr double PAUSE_RECOVERY_DELAY = 0.5;

    std::type_index HandlerType() const override;
    void Serialize(engine::Fields& fields) override;

    int TerrainIndex = 0;
    // Raised with the success when the level ends.
    kernel::GameEvent<bool>& Completed() { return _completed; }
    // Raised when a stage is cleared; StageIndex still names it.
    engine::Event<>* StageCleared() override { return &_stageCleared; }
    // Brings the current stage's player and enemies back after a continue.
    void RevivePlayer(int playerHealth);

    PlayerBehaviourBase* Player() const override;
    const std::vector<LevelStage>& Stages() const { return _stages; }
    // The record of the stage at StageIndex; an empty one for a level without stages.
    const LevelStage& CurrentStage() const;
    int StageIndex = 0;
    int CurrentEnemyCount = 0;

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void InitializeStage();
    void InitializePlayer();
    const WeaponItem* GetSelectedWeapon();
    // True when every counted vehicle failed to place: the stage has nothing left to kill.
    bool InitializeEnemies();
    void InitializeEnemy(EnemyBehaviourBase& enemy, PlayerBehaviourBase* player);
    std::function<void()> SubscribeToEnemyDestroyed(EnemyBehaviourBase& enemy);
    void OnEnemyDestroyed(EnemyBehaviourBase& enemy);
    void CheckStage();
    void DisposeStage(bool gameOver);
    void PlayerOnDestroyed();
    void RefreshPlayer();
    void OnItemSelected(ShopItemCategory category, const std::string& itemId);
    void NextStage();
    LevelStage* Stage();
    engine::Routine RecoverPauseRoutine();

    kernel::GameEvent<bool> _completed;
    engine::Event<> _stageCleared;
    std::vector<LevelStage> _stages;
    // The screen panel the enemies' indicators go under; the level object when none.
    engine::Ref<engine::Transform> _levelView;
    engine::Ref<ISliderView> _playerHealthView;
    std::shared_ptr<engine::Template> _enemyIndicatorTemplate;
    engine::Ref<engine::Transform> _helicopterPaths;
    engine::Ref<engine::Transform> _airways;
    engine::Ref<engine::Transform> _tankPaths;
    engine::Ref<engine::Transform> _tankSpawnPoints;
    std::vector<VehicleTemplates> _vehicleDictionary;
    std::vector<std::function<void()>> enemyDestroyedSubscriptionDisposers;
    kernel::Subscription _itemSelected;
    engine::Subscription _playerDestroyed;
    bool _stageRunning = false;
    // Set between a defeat and the continue that revives the stage.
    bool _defeated = false;
    // A kill held back while defeated: the stage is checked again once revived.
    bool _checkAfterRevive = false;
    // While the player weapon is being built; a selection it makes itself rebuilds nothing.
    bool _initializingPlayer = false;
};

}  // namespace game
