#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/ICombatLevel.h"
#include "game/combat/ShownCarsList.h"
#include "game/combat/StationaryWeaponSettings.h"
#include "game/combat/StationaryWeaponType.h"

namespace game {

// What the helicopter chase and the road fight share as levels: started with the anti-tank
// settings and a completion action, won by destroying their enemy cars (each a ground kill)
// or by reaching the end of the road, and a history of the car bodies already shown. They
// cannot be lost, and they report their end exactly once.
class BonusModeBase : public engine::Component, public ICombatLevel {
public:
    using CompletionAction = std::function<void(bool success)>;

    float VictoryStopDuration() const { return victoryStopDuration; }
    const StationaryWeaponSettings& WeaponSettings() const { return weaponSettings; }
    const std::vector<int>& ShownCarIndices() const { return shownCars.indices; }
    ShownCarsList& ShownCars() { return shownCars; }
    int EnemyCount() const { return enemyCount; }
    int KillCount() const { return killCount; }
    bool IsFinished() const { return finished; }

    virtual void Initialize(const StationaryWeaponSettings& settings, CompletionAction onCompleted);
    // Reached the end of the player's road: won at once, unless already finished.
    void FinishLevel();

    engine::Event<>* StageCleared() override { return nullptr; }

    void Serialize(engine::Fields& fields) override;

protected:
    // The player-data entry of the shown-car history.
    virtual std::string HistoryKey() const = 0;
    // The shop chose another weapon of this type while the level runs.
    virtual void OnWeaponSelected(StationaryWeaponType type) = 0;
    // Whether a destroyed car is one of this level's enemy cars.
    virtual bool IsEnemyCar(const engine::Component& car) const = 0;
    // The last kill: stop the player and call `onStopped` once it stands.
    virtual void StopPlayer(std::function<void()> onStopped) = 0;
    // The road's end was reached first.
    virtual void OnFinishedAtRoadEnd() {}
    virtual void StopGun() = 0;

    void OnEnable() override;
    void OnDisable() override;
    // A car of either mode was destroyed.
    void CountKill(const engine::Component& car);
    void SaveHistory();
    void Complete();

    float victoryStopDuration = 3.0f;
    ShownCarsList shownCars;
    StationaryWeaponSettings weaponSettings;
    CompletionAction onCompleted;
    int enemyCount = 0;
    int killCount = 0;
    bool finished = false;

private:
    bool _completed = false;
    engine::Subscription _weaponSelected;
};

}  // namespace game
