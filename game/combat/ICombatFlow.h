#pragma once

#include <string>

#include "engine/base/Event.h"
#include "game/combat/StationaryWeaponType.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace game {

class ICombatLevel;

// The game flow as combat sees it: the level manager's current level and events, the game
// manager's pause, the player's progress, the remote tutorial table, the in-game panel, the
// top bar's lock sign and the audio registry. The flow implements it and installs it with
// CombatFlow::Set; without one, combat runs on the defaults below (no level, never paused,
// sounds played directly).
class ICombatFlow {
public:
    virtual ~ICombatFlow() = default;

    virtual ICombatLevel* CurrentLevel() { return nullptr; }
    // Raised after a level was loaded, and when one ends (won or lost).
    virtual engine::Event<>& LevelLoaded() = 0;
    virtual engine::Event<>& LevelCompleted() = 0;
    virtual bool Paused() const { return false; }
    // The 0-based position in the level order (the levels won).
    virtual int LastPlayedLevel() const { return 0; }
    // The remote tutorial table; empty when none was sent.
    virtual std::string NewTutorials() const { return {}; }
    virtual engine::Transform* InGamePanel() const { return nullptr; }
    virtual void ShowTargetLock(bool /*locked*/) {}

    // The audio registry: played sources follow the sound setting until unregistered.
    virtual void PlayAudio(engine::AudioSource& source);
    virtual void StopAudio(engine::AudioSource& source);
    virtual void UnregisterAudio(engine::AudioSource& /*source*/) {}
    // A random interface click sound.
    virtual void ButtonClick() {}

    // The shop and the session as the bonus modes' gunners and cars use them.
    // The stored selection of a weapon type; empty when none.
    virtual std::string SelectedWeapon(StationaryWeaponType /*type*/) const { return {}; }
    // Whether the shop lists the id in the category of that weapon type.
    virtual bool IsShopWeapon(const std::string& /*id*/, StationaryWeaponType /*type*/) const {
        return false;
    }
    // Unlocks the id in the shop and selects it for the type (the selection is stored and
    // announced through WeaponSelected).
    virtual void UnlockAndSelect(const std::string& /*id*/, StationaryWeaponType /*type*/) {}
    // Whether the catalogue item of that id is a weapon.
    virtual bool IsWeaponItem(const std::string& /*id*/) const { return true; }
    // The crash-report keys of a repaired weapon choice and of the weapon last made.
    virtual void SetInvalidWeaponIdRecovered(bool /*recovered*/) {}
    virtual void SetLastSpawnedWeaponId(const std::string& /*id*/) {}
    // Raised when the shop selects a weapon, with its type; none without a shop.
    virtual engine::Event<StationaryWeaponType>* WeaponSelected() { return nullptr; }
    // Counts a destroyed ground vehicle in the level session.
    virtual void AddGroundKill() {}
    // A text entry of the player data ("AirChaseLastEnemyCars", "FuryRoadLastEnemyCars").
    virtual std::string PlayerText(const std::string& /*key*/) const { return {}; }
    virtual void SetPlayerText(const std::string& /*key*/, const std::string& /*value*/) {}
};

// Where combat finds the flow. One per process, set by the flow when the game scene starts.
class CombatFlow {
public:
    // The installed flow, or the built-in default.
    static ICombatFlow& Current();
    // nullptr returns to the default.
    static void Set(ICombatFlow* flow);
};

}  // namespace game
