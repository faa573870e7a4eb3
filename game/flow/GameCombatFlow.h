#pragma once

#include <string>

#include "engine/base/Event.h"
#include "game/combat/ICombatFlow.h"
#include "kernel/toolkit/Subscription.h"

namespace game {

// The game flow as combat sees it, over the game scene's singletons: the level manager's
// level and events, the game manager's pause, the player's progress, the remote tutorial
// table, the in-game panel, the top bar's lock sign and the audio registry. The game manager
// owns it and installs it for the life of the game scene. Main thread.
class GameCombatFlow final : public ICombatFlow {
public:
    GameCombatFlow();
    ~GameCombatFlow() override;
    GameCombatFlow(const GameCombatFlow&) = delete;
    GameCombatFlow& operator=(const GameCombatFlow&) = delete;

    ICombatLevel* CurrentLevel() override;
    engine::Event<>& LevelLoaded() override { return _levelLoaded; }
    engine::Event<>& LevelCompleted() override { return _levelCompleted; }
    bool Paused() const override;
    int LastPlayedLevel() const override;
    std::string NewTutorials() const override;
    engine::Transform* InGamePanel() const override;
    void ShowTargetLock(bool locked) override;

    void PlayAudio(engine::AudioSource& source) override;
    void StopAudio(engine::AudioSource& source) override;
    void UnregisterAudio(engine::AudioSource& source) override;
    void ButtonClick() override;

    // The shop, catalogue, crash keys, session and player data the bonus modes use.
    std::string SelectedWeapon(StationaryWeaponType type) const override;
    bool IsShopWeapon(const std::string& id, StationaryWeaponType type) const override;
    void UnlockAndSelect(const std::string& id, StationaryWeaponType type) override;
    bool IsWeaponItem(const std::string& id) const override;
    void SetInvalidWeaponIdRecovered(bool recovered) override;
    void SetLastSpawnedWeaponId(const std::string& id) override;
    engine::Event<StationaryWeaponType>* WeaponSelected() override { return &_weaponSelected; }
    void AddGroundKill() override;
    std::string PlayerText(const std::string& key) const override;
    void SetPlayerText(const std::string& key, const std::string& value) override;

private:
    engine::Event<> _levelLoaded;
    engine::Event<> _levelCompleted;
    engine::Event<StationaryWeaponType> _weaponSelected;
    kernel::Subscription _loadedRelay;
    kernel::Subscription _completedRelay;
    kernel::Subscription _selectedRelay;
};

}  // namespace game
