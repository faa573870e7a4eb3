#pragma once

#include <string>

namespace engine {
class Transform;
}

namespace game {

class AirChasePlayers;
class MachineGunPlayerBehaviour;
struct StationaryWeaponSettings;

// Puts the player's selected anti-tank gun on a bonus mode's vehicle: the gunner of that
// weapon from the gunner table, at the seat, with full health and fast bullets.
class GunnerMount {
public:
    // The selected anti-tank id; an empty, unknown or other-category selection is first
    // repaired to the settings' default weapon, which is unlocked and selected.
    static std::string SelectedAntiTankId(const StationaryWeaponSettings& settings);
    // The mounted gun; none (with an error) when not even the default weapon has a gunner.
    static MachineGunPlayerBehaviour* Mount(const AirChasePlayers* players, engine::Transform& seat,
                                            const StationaryWeaponSettings& settings);

    static constexpr int GUNNER_HEALTH = 100;
    static constexpr float GUNNER_BULLET_SPEED = 800.0f;
};

}  // namespace game
